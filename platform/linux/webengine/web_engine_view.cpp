#include "platform/linux/webengine/web_engine_view.h"

#include "core/open_target.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>

namespace tolvane {
namespace {

QString probeSource(const QString& token) {
    QFile file(QStringLiteral(":/tolvane/web/document_probe.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("@TOKEN@"), token);
}

// Why a document cannot be read: there is none yet.
DocumentMarkup noDocument() {
    return Error{kNoDocumentError, QStringLiteral("אין מסמך בתצוגה")};
}

// How long a frame's completion may wait for the top-level document's markup before it is
// raised with the markup last known: a frame whose renderer is replaced never answers.
constexpr std::chrono::seconds kMarkupWait{2};
// The progress of a load that waits for its server creeps on, but stays below this.
constexpr int kCreepCeiling = 90;
// The engine's progress is given in steps of at most this much, as the old control gave many.
constexpr int kProgressStep = 10;

// What the view shows for a text that makes no address.
QUrl noAddressPage(const QString& address) {
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html><html dir=\"rtl\" lang=\"he\"><head><meta charset=\"utf-8\">"
            "<title>לא ניתן להציג את הדף</title></head><body><p>לא ניתן להציג את "
            "הדף: \"%1\" אינה כתובת של דף.</p></body></html>")
            .arg(address.toHtmlEscaped());
    return QUrl(QStringLiteral("data:text/html;charset=utf-8,") +
                QString::fromLatin1(QUrl::toPercentEncoding(page)));
}

// Whether a load that ended reached a server that answered: an HTTP error with a page of its
// own came back as much as any page did.
bool answered(const QWebEngineLoadingInfo& info) {
    return info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
           (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain);
}

}  // namespace

// The page, which takes the view's own script reports from the console and keeps everything
// else the page writes there to itself. A stand-in catches a new window that a page asks for:
// a link is loaded in the view instead, so that it is fetched once and the view keeps its
// history; a form is posted in the stand-in, which then becomes the view's page, so that it is
// posted once.
class WebEngineView::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, QObject* parent, WebEngineView& view, bool standIn)
        : QWebEnginePage(profile, parent), view_(view), standIn_(standIn) {}

protected:
    QWebEnginePage* createWindow(WebWindowType) override { return view_.makePage(true); }

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!standIn_ || !isMainFrame)
            return true;
        standIn_ = false;
        // Not from inside the engine's own call.
        const QPointer<WebEngineView> owner(&view_);
        const QPointer<Page> self(this);
        if (type == NavigationTypeFormSubmitted) {
            QTimer::singleShot(0, &view_, [owner, self] {
                if (owner && self)
                    owner->adoptPage(self);
            });
            return true;
        }
        QTimer::singleShot(0, &view_, [owner, url] {
            if (owner)
                owner->page_->load(url);
        });
        deleteLater();
        return false;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (!message.startsWith(u'{') || !message.contains(view_.token_))
            return;
        const QJsonObject report = QJsonDocument::fromJson(message.toUtf8()).object();
        if (report.value(QStringLiteral("token")).toString() == view_.token_)
            view_.frameLoaded(this, report);
    }

private:
    WebEngineView& view_;
    bool standIn_;
};

WebEngineView::WebEngineView(QWidget* parent, QWebEngineProfile* profile,
                             const WebViewOptions& options, std::chrono::milliseconds answerTimeout)
    : WebView(parent),
      view_(new QWebEngineView(parent)),
      profile_(profile),
      options_(options),
      token_(QUuid::createUuid().toString(QUuid::Id128)),
      current_(noDocument()) {
    answer_.setSingleShot(true);
    answer_.setInterval(answerTimeout);
    connect(&answer_, &QTimer::timeout, this, &WebEngineView::noAnswer);
    progressTick_.setInterval(kProgressTick);
    connect(&progressTick_, &QTimer::timeout, this, &WebEngineView::creep);
    markupWait_.setSingleShot(true);
    markupWait_.setInterval(kMarkupWait);
    connect(&markupWait_, &QTimer::timeout, this, [this] {
        for (Completion& waiting : completions_) {
            if (!waiting.markup)
                waiting.markup = current_;
        }
        deliver();
    });
    adoptPage(makePage(false));
}

WebEngineView::~WebEngineView() {
    delete view_.data();
}

WebEngineView::Page* WebEngineView::makePage(bool standIn) {
    // The view deletes its page, and the page goes before the profile does.
    auto* page = new Page(profile_, view_, *this, standIn);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                           options_.localPagesMayPost);
    // Pages that do not name their encoding are read as UTF-8, which is how the program
    // writes its own.
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // A window only where the user asked for one, and then in this view.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

    QWebEngineScript probe;
    probe.setName(QStringLiteral("tolvane-probe"));
    probe.setSourceCode(probeSource(token_));
    probe.setWorldId(QWebEngineScript::ApplicationWorld);
    probe.setInjectionPoint(QWebEngineScript::DocumentCreation);
    probe.setRunsOnSubFrames(true);
    page->scripts().insert(probe);
    return page;
}

void WebEngineView::adoptPage(Page* page) {
    const bool replacing = page_ != nullptr;
    if (replacing) {
        disconnect(page_, nullptr, this, nullptr);
        // What the page it replaces was still to say of its documents will not come.
        for (Completion& waiting : completions_) {
            if (!waiting.markup)
                waiting.markup = current_;
        }
    }
    page_ = page;
    connect(page_, &QWebEnginePage::loadingChanged, this, &WebEngineView::loadingChanged);
    connect(page_, &QWebEnginePage::loadProgress, this, &WebEngineView::engineProgress);
    connect(page_, &QWebEnginePage::linkHovered, this, &WebView::StatusTextChange);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    rendererEnded();
            });
    // The page it replaces was the view's child, and goes now.
    view_->setPage(page_);
    if (replacing) {
        // Its post had begun before it became the view's.
        loadStarted();
        deliver();
    }
}

QWidget* WebEngineView::widget() {
    return view_;
}

QWebEnginePage* WebEngineView::page() const {
    return page_;
}

void WebEngineView::Navigate(const QString& address) {
    const QUrl url = navigationUrl(address);
    if (url.isValid()) {
        page_->load(url);
        return;
    }
    // Nothing is fetched; the load of the page that says so counts as failed.
    noAddressPage_ = noAddressPage(address);
    noAddressText_ = address;
    page_->load(noAddressPage_);
}

bool WebEngineView::GoBack() {
    if (!page_->history()->canGoBack())
        return false;
    page_->triggerAction(QWebEnginePage::Back);
    return true;
}

bool WebEngineView::GoForward() {
    if (!page_->history()->canGoForward())
        return false;
    page_->triggerAction(QWebEnginePage::Forward);
    return true;
}

void WebEngineView::GoHome() {
    Navigate(options_.homePage);
}

void WebEngineView::Stop() {
    page_->triggerAction(QWebEnginePage::Stop);
}

DocumentMarkup WebEngineView::documentMarkup() const {
    return current_;
}

void WebEngineView::loadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        loadStarted();
        return;
    }
    loadEnded(!answered(info) || unanswered_ == load_ ||
              (!noAddressPage_.isEmpty() && info.url() == noAddressPage_));
}

void WebEngineView::loadStarted() {
    ++load_;
    loading_ = true;
    loadedTop_.reset();
    answer_.start();
    progress_ = 0;
    progressTick_.start();
    const QUrl requested = page_->requestedUrl();
    const QString shown = !noAddressPage_.isEmpty() && requested == noAddressPage_
                              ? noAddressText_
                              : requested.toString();
    emit StatusTextChange(QStringLiteral("פותח את הדף ") + shown + QStringLiteral("..."));
    emit ProgressChange(0, 100);
}

void WebEngineView::engineProgress(int progress) {
    // Any progress at all means that the server has begun to answer.
    if (progress > 0)
        answer_.stop();
    if (loading_)
        advanceProgress(progress);
}

void WebEngineView::creep() {
    // The engine says nothing between a load's start and the answer's arrival: the progress
    // moves on meanwhile, ever more slowly.
    if (!loading_ || progress_ >= kCreepCeiling) {
        progressTick_.stop();
        return;
    }
    advanceProgress(progress_ + std::max(1, (kCreepCeiling - progress_) / 6));
}

void WebEngineView::advanceProgress(int to) {
    const QPointer<WebEngineView> self(this);
    to = std::min(to, 100);
    while (progress_ < to) {
        progress_ = std::min(to, (progress_ / kProgressStep + 1) * kProgressStep);
        emit ProgressChange(progress_, 100);
        if (!self)
            return;
    }
}

void WebEngineView::loadEnded(bool failed) {
    answer_.stop();
    progressTick_.stop();
    if (ended_ == load_ && load_ != 0)
        return;
    ended_ = load_;
    loading_ = false;
    const QPointer<WebEngineView> self(this);
    advanceProgress(100);
    if (!self)
        return;
    Completion ending{++completionSerial_, {}, true, failed, {}};
    if (failed) {
        ending.address = page_->requestedUrl().toString();
        ending.markup = kCannotFindServerPage.toString();
    } else {
        ending.address = page_->url().toString();
        ending.markup = loadedTop_;
    }
    const bool read = ending.markup.has_value();
    completions_.push_back(std::move(ending));
    // No report from the document itself (its script may not run in it): ask it now.
    if (!read)
        readTopMarkup(completionSerial_);
    deliver();
}

void WebEngineView::frameLoaded(Page* page, const QJsonObject& report) {
    if (page != page_)
        return;
    if (report.value(QStringLiteral("top")).toBool()) {
        if (report.contains(QStringLiteral("markup")))
            loadedTop_ = report.value(QStringLiteral("markup")).toString();
        else
            loadedTop_ =
                Error{kUnreadableDocumentError, report.value(QStringLiteral("error")).toString()};
        return;
    }
    // A frame completes while its page may still be loading: it is raised with the page's
    // markup as it is now.
    completions_.push_back({++completionSerial_,
                            report.value(QStringLiteral("address")).toString(),
                            false,
                            false,
                            {}});
    readTopMarkup(completionSerial_);
}

void WebEngineView::readTopMarkup(quint64 serial) {
    if (!markupWait_.isActive())
        markupWait_.start();
    const QPointer<WebEngineView> self(this);
    page_->runJavaScript(probeSource(token_) + QStringLiteral("\n;tolvaneMarkup();"),
                         QWebEngineScript::ApplicationWorld,
                         [self, serial](const QVariant& markup) {
                             if (self)
                                 self->markupRead(serial, markup.toString());
                         });
}

void WebEngineView::markupRead(quint64 serial, const DocumentMarkup& markup) {
    const auto waiting = std::find_if(completions_.begin(), completions_.end(),
                                      [serial](const Completion& c) { return c.serial == serial; });
    if (waiting != completions_.end() && !waiting->markup)
        waiting->markup = markup;
    deliver();
}

void WebEngineView::deliver() {
    // A window's handler may let events run, in which further documents complete: they wait
    // their turn.
    if (delivering_)
        return;
    delivering_ = true;
    const QPointer<WebEngineView> self(this);
    while (!completions_.empty() && completions_.front().markup) {
        const Completion done = std::move(completions_.front());
        completions_.pop_front();
        current_ = *done.markup;
        if (done.top) {
            emit DownloadComplete();
            if (!self)
                return;
            emit StatusTextChange(done.failed ? QStringLiteral("לא ניתן להציג את הדף.")
                                              : QStringLiteral("הדף נטען."));
            if (!self)
                return;
        }
        emit DocumentComplete(done.address);
        if (!self)
            return;
    }
    delivering_ = false;
    if (completions_.empty())
        markupWait_.stop();
}

void WebEngineView::rendererEnded() {
    if (loading_) {
        // The load it was doing has failed.
        loadEnded(true);
        return;
    }
    // Nothing was loading: no load failed, and what the page showed is not read again.
    for (Completion& waiting : completions_) {
        if (!waiting.markup)
            waiting.markup = current_;
    }
    deliver();
    emit StatusTextChange(QStringLiteral("הדף הפסיק לפעול; טען אותו שוב."));
}

void WebEngineView::noAnswer() {
    unanswered_ = load_;
    page_->triggerAction(QWebEnginePage::Stop);
}

}  // namespace tolvane
