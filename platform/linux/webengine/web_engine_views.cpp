/*
 * Asks the user before each web page download and reports a failed one. The constructor points the
 * default web profile's downloads at the given folder and sends every download request to
 * downloadRequested. Each view that make builds uses that same profile, so the views' downloads
 * all pass through that one handler.
 */
#include "platform/linux/webengine/web_engine_views.h"

#include "platform/linux/webengine/web_engine_view.h"

#include <QDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace tolvane {
namespace {

const QString kTitle = QStringLiteral("Tolvane");

}  // namespace

// The views share the default profile, so the download folder and the handler set here apply to
// every view made later.
WebEngineViews::WebEngineViews(MessageBoxes& messages, QString downloadFolder,
                               std::chrono::milliseconds answerTimeout)
    : messages_(messages),
      downloadFolder_(std::move(downloadFolder)),
      answerTimeout_(answerTimeout) {
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setDownloadPath(downloadFolder_);
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            &WebEngineViews::downloadRequested);
}

WebView* WebEngineViews::make(QWidget* parent, const WebViewOptions& options) {
    return new WebEngineView(parent, QWebEngineProfile::defaultProfile(), options, answerTimeout_);
}

// The file name and folder shown come from the request itself, with the folder's separators made
// native for display.
void WebEngineViews::downloadRequested(QWebEngineDownloadRequest* download) {
    const QString name = download->downloadFileName();
    const QString folder = QDir::toNativeSeparators(download->downloadDirectory());
    const MessageBoxes::Answer answer =
        messages_.show(QStringLiteral("לשמור את הקובץ \"") + name +
                           QStringLiteral("\" בתיקיית ההורדות ") + folder + QStringLiteral("?"),
                       MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Information, kTitle);
    // Any answer but Yes cancels the download, so nothing is written.
    if (answer != MessageBoxes::Answer::Yes) {
        download->cancel();
        return;
    }
    // Connected before accept, so the finish is not missed; a finish without an interruption shows
    // nothing.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted) {
            messages_.show(QStringLiteral("לא ניתן היה לשמור את הקובץ \"") +
                               download->downloadFileName() + QStringLiteral("\": ") +
                               download->interruptReasonString(),
                           MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, kTitle);
        }
    });
    download->accept();
}

}  // namespace tolvane
