/*
 * Runs the sign-in of a cloud storage in a modal dialog. Begin starts a local listener and opens
 * the consent page in the browser; a timer then calls Poll until the listener has an error or a
 * code, and the code is exchanged for tokens. DoAuth wraps the whole sequence and reports the
 * outcome through one of two callbacks.
 */
#include "plugins/nimbex/ui/authorizeform.h"

#include "foundation/shellopen.h"
#include "plugins/nimbex/authlistener.h"
#include "plugins/nimbex/cloudstorage.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kastro::nimbex {

// Returns a reference to one shared function object, so assigning to it changes the opener for
// every caller, the link and mail buttons of TNXForm included.
UrlOpener& NimbexUrlOpener()
{
    static UrlOpener opener = [](const std::string& url) { ShellOpen(url); };
    return opener;
}

TAuthorizeForm::TAuthorizeForm(TCloudStorage& storage, QWidget* parent)
    : QDialog(parent), storage_(storage), listener_(new TAuthListener), text_(new QLabel(this)),
      timer_(new QTimer(this))
{
    setObjectName("AuthorizeForm");
    setWindowTitle("Authorize");
    resize(900, 600);
    text_->setObjectName("AuthorizeText");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("AuthorizeCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(timer_, &QTimer::timeout, this, &TAuthorizeForm::Poll);
}

TAuthorizeForm::~TAuthorizeForm()
{
    // The listener has no Qt parent, unlike the label and the timer, so it is freed by hand.
    delete listener_;
}

bool TAuthorizeForm::Begin()
{
    // Listener and consent address get the same state value, which ties the redirect to this
    // attempt.
    const std::string state = NewAuthState();
    if (!listener_->Start(storage_.Settings().CallbackPort, storage_.Settings().CallbackPath, state)) {
        text_->setText(tr("The authorization callback port %1 on 127.0.0.1 cannot be opened.")
                           .arg(storage_.Settings().CallbackPort));
        return false;
    }
    // Port 0 in the settings asks for any free port; the redirect must name the real one.
    storage_.Settings().CallbackPort = listener_->Port();
    const std::string url = storage_.AuthorizationUrl(state);
    text_->setText(tr("Sign in and allow the access in the web browser window that has opened.\n\n"
                      "This window closes by itself when the answer arrives."));
    NimbexUrlOpener()(url);
    timer_->start(50);
    return true;
}

void TAuthorizeForm::Poll()
{
    if (const auto error = listener_->Error()) {
        timer_->stop();
        text_->setText(tr("The access was not allowed (%1).").arg(QString::fromStdString(*error)));
        return;
    }
    const auto code = listener_->Code();
    if (!code)
        return;
    // The timer stops before the exchange, so one code is traded once. A refused code leaves the
    // window open with the message until the user closes it.
    timer_->stop();
    listener_->Stop();
    received_ = storage_.ExchangeCode(*code);
    if (received_)
        accept();
    else
        text_->setText(tr("The storage refused the authorization code."));
}

// Both callbacks run after exec() has returned. When Begin fails, the window is still shown, so
// that the user can read its message, and closing it leads to onClose.
void DoAuth(TCloudStorage& storage, QWidget* parent, const std::function<void(TCloudStorage&)>& onToken,
            const std::function<void()>& onClose)
{
    TAuthorizeForm form(storage, parent);
    form.Begin();
    form.exec();
    if (form.ReceivedToken())
        onToken(storage);
    else
        onClose();
}

} // namespace kastro::nimbex
