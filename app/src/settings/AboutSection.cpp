// The two labelled values and the row of links.
#include "settings/AboutSection.h"

#include "base/AppVersion.h"
#include "settings/ModelDownload.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "widgets/SettingsLabel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace quillmore {

// Finds out which links this build can offer and shows them under the version and commit. The
// constructor turns each address that is present into a button, and links_ keeps the pairs for the
// layout and for links(). The licence path is checked for existence before it is resolved, because
// canonicalFilePath() returns an empty string for a missing file.
AboutSection::Links AboutSection::Links::ofThisBuild() {
    // The app's shared files sit in share/quillmore beside its bin folder.
    const QString licenses = QCoreApplication::applicationDirPath() + "/../share/quillmore/ThirdPartyLicenses.txt";
    return {ModelDownload::baseURL(),
            QFileInfo::exists(licenses) ? std::optional(QFileInfo(licenses).canonicalFilePath()) : std::nullopt,
            [](const QUrl& address) { QDesktopServices::openUrl(address); }};
}

// "1.4" and "212" give "1.4 (212)".
QString AboutSection::versionText(const QString& shortVersion, const QString& build) {
    return shortVersion + " (" + build + ")";
}

AboutSection::AboutSection(Links links, QWidget* parent) : SettingsSection("About", parent) {
    addRow(new SettingsLabel("Version"),
           plainLabel(versionText(AppVersion::shortVersion(), AppVersion::build()), 13, Theme::Weight::medium,
                      Theme::inkSoft, false));
    addRow(new SettingsLabel("Commit"), selectableLabel(AppVersion::commit(), 13, Theme::Weight::medium, Theme::inkSoft));

    // Both pages are built from the service address, so without it neither button appears.
    if (links.service) {
        links_.append({new LinkAction("Terms"), ModelDownload::pageAddress(*links.service, "terms")});
        links_.append({new LinkAction("Privacy"), ModelDownload::pageAddress(*links.service, "privacy")});
    }
    if (links.licenses) links_.append({new LinkAction("Third-party licenses"), QUrl::fromLocalFile(*links.licenses)});
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    for (const auto& [button, address] : links_) {
        row->addWidget(button, 0, Qt::AlignVCenter);
        // Each handler holds its own copy of `open`, since `links` is gone when the constructor
        // returns. It is called unchecked, so `open` has to be set.
        connect(button, &QAbstractButton::clicked, this, [open = links.open, address] { open(address); });
    }
    row->addStretch(1);
    rows()->addLayout(row);
}

}  // namespace quillmore
