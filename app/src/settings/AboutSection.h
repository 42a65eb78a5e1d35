// The General pane's last section: the version and build, the source commit (selectable), and
// links to the service's terms and privacy pages and to the licences of what the app ships,
// each only when the build has it.
#pragma once

#include "widgets/SettingsSection.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace quillmore {

class LinkAction;

class AboutSection : public SettingsSection {
    Q_OBJECT

public:
    struct Links {
        std::optional<QUrl> service;   // the model service's base address
        std::optional<QString> licenses;  // the licences text file
        // Opens an address in the user's browser or a file in their text viewer.
        std::function<void(const QUrl&)> open;

        // This build's: ModelDownload::baseURL and ThirdPartyLicenses.txt in the app's share folder.
        static Links ofThisBuild();
    };

    AboutSection(Links links, QWidget* parent = nullptr);

    static QString versionText(const QString& shortVersion, const QString& build);
    // The link buttons, left to right, with the address each opens.
    const QList<std::pair<LinkAction*, QUrl>>& links() const { return links_; }

private:
    QList<std::pair<LinkAction*, QUrl>> links_;
};

}  // namespace quillmore
