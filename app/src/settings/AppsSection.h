// The Checking pane's applications: one row for each application the learner wrote in, changed,
// turned off, or that has a tone of its own and is installed; terminals and password managers
// never. A row shows the application's icon and name, its tone picker and its switch; the
// header offers to reset the tones once two are changed. The list is worked out anew at every
// change of the settings or of the recent applications.
#pragma once

#include "preferences/Tone.h"
#include "widgets/SettingsSection.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

class QComboBox;

namespace quillmore {

class LinkAction;
class Workspace;

class AppsSection : public SettingsSection {
    Q_OBJECT

public:
    struct Row {
        QString bundleID;
        SettingsLabel* label;
        QComboBox* tone;
        QCheckBox* check;
    };

    AppsSection(Settings& settings, Workspace& workspace, QStringList recent, QWidget* parent = nullptr);
    void setRecent(const QStringList& recent);

    // The applications listed, sorted by their names as `name` gives them, compared in the
    // user's locale without regard to case.
    static QStringList apps(const QStringList& recent, const QSet<QString>& disabled,
                            const QHash<QString, QString>& tones, const std::function<bool(const QString&)>& installed,
                            const std::function<QString(const QString&)>& name);
    // A row's caption: "Not checked", "Default is …" when the user chose a tone, else none.
    static std::optional<QString> caption(bool checked, bool chosen, Tone fallback);

    const QList<Row>& shownRows() const { return rows_; }
    LinkAction* resetTones() const { return reset_; }

private:
    void rebuild();

    Settings& settings_;
    Workspace& workspace_;
    QStringList recent_;
    QList<Row> rows_;
    LinkAction* reset_;
};

}  // namespace quillmore
