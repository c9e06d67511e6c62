#pragma once

#include "platform/web_view.h"
#include "platform/web_views.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <optional>

class QJsonObject;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace tolvane {

// A web view on QtWebEngine. A script of the view's own, apart from the page's scripts, tells
// when each frame has loaded and hands over the top-level document's markup then; every
// completed document, a frame's too, is raised with the top-level document's markup as it is
// at that moment. A load that the server never answered (no such host, a refused connection,
// no answer in time, stopped, or a renderer that died while it loaded) reads as the page that
// could not be found; a page that came back, an HTTP error page too, reads as itself.
class WebEngineView : public WebView {
    Q_OBJECT
public:
    // answerTimeout: how long a server may take to start answering a load.
    WebEngineView(QWidget* parent, QWebEngineProfile* profile, const WebViewOptions& options,
                  std::chrono::milliseconds answerTimeout);
    ~WebEngineView() override;
    WebEngineView(const WebEngineView&) = delete;
    WebEngineView& operator=(const WebEngineView&) = delete;

    QWidget* widget() override;
    void Navigate(const QString& address) override;
    bool GoBack() override;
    bool GoForward() override;
    void GoHome() override;
    void Stop() override;
    DocumentMarkup documentMarkup() const override;

    QWebEnginePage* page() const;

    // While a load waits for its server, the progress creeps on this often.
    static constexpr std::chrono::milliseconds kProgressTick{100};

private:
    class Page;
    // A completed document to raise, in the order the documents completed; each is raised once
    // the top-level document's markup of its moment has been read.
    struct Completion {
        quint64 serial = 0;
        QString address;
        // The top-level document, whose load has ended.
        bool top = false;
        bool failed = false;
        std::optional<DocumentMarkup> markup;
    };

    Page* makePage(bool standIn);
    void adoptPage(Page* page);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void loadStarted();
    void loadEnded(bool failed);
    void engineProgress(int progress);
    void creep();
    void advanceProgress(int to);
    void frameLoaded(Page* page, const QJsonObject& report);
    void readTopMarkup(quint64 serial);
    void markupRead(quint64 serial, const DocumentMarkup& markup);
    void deliver();
    void rendererEnded();
    void noAnswer();

    QPointer<QWebEngineView> view_;
    QWebEngineProfile* profile_;
    Page* page_ = nullptr;
    WebViewOptions options_;
    QString token_;
    QTimer answer_;
    QTimer progressTick_;
    QTimer markupWait_;
    // The number of the load now going on, and of one given up for want of an answer.
    quint64 load_ = 0;
    quint64 unanswered_ = 0;
    // The last load whose end has been reported: a load ends once.
    quint64 ended_ = 0;
    bool loading_ = false;
    // The progress given for the load going on, out of 100.
    int progress_ = 0;
    // The page shown for a text that makes no address: its load counts as failed.
    QUrl noAddressPage_;
    QString noAddressText_;
    // The top-level document's markup as its script reported it when it loaded.
    std::optional<DocumentMarkup> loadedTop_;
    std::deque<Completion> completions_;
    quint64 completionSerial_ = 0;
    bool delivering_ = false;
    DocumentMarkup current_;
};

}  // namespace tolvane
