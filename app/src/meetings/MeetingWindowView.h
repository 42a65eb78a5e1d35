// The meetings window's content: the sidebar of meetings, newest first, each row with its name,
// day and length and where its report stands; a hairline; and on the right the report of the
// meeting shown, or "No meetings yet". Deleting asks first.
#pragma once

#include "meetings/MeetingList.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>


class QVBoxLayout;

namespace quillmore {

// One row of the sidebar.
class MeetingRow : public QAbstractButton {
    Q_OBJECT

public:
    MeetingRow(MeetingList::Entry entry, bool selected, QWidget* parent = nullptr);
    const MeetingList::Entry& entry() const { return entry_; }
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

    // Right-click: "Delete…" on any row but the one being recorded.
    std::function<void()> onDelete;

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    MeetingList::Entry entry_;
    bool selected_;
};

class MeetingWindowView : public QWidget {
    Q_OBJECT

public:
    using FolderAction = std::function<void(const QString& folder)>;
    // The report view of a meeting folder; none leaves the right side empty.
    using ReportView = std::function<QWidget*(const QString& folder, QWidget* parent)>;

    MeetingWindowView(MeetingList& list, FolderAction open, FolderAction remove, ReportView reportView,
                      QWidget* parent = nullptr);

    QList<MeetingRow*> rows() const;
    // The entry waiting for the user to confirm its deletion, and the dialog asking.
    const std::optional<MeetingList::Entry>& deleting() const { return deleting_; }
    QMessageBox* deleteDialog() const { return dialog_; }
    // Brings up the confirmation for `entry`.
    void askToDelete(const MeetingList::Entry& entry);
    QWidget* detail() const { return detail_; }
    // Draws the report side again: the meeting shown has a new report model.
    void showReportAgain();

    static constexpr int sidebarWidth = 220;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showRows();
    void showDetail();

    MeetingList& list_;
    FolderAction open_;
    FolderAction delete_;
    ReportView reportView_;
    QVBoxLayout* rows_;
    QWidget* detailHolder_;
    QWidget* detail_ = nullptr;
    std::optional<QString> detailFolder_;
    std::optional<MeetingList::Entry> deleting_;
    QPointer<QMessageBox> dialog_;
};

}  // namespace quillmore
