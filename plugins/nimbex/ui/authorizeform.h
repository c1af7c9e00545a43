#pragma once
// The "Authorize" window of a cloud storage: it opens the consent page in the user's
// browser and waits, modally, for the redirect on the loopback listener; a code that
// arrives with the right state is traded for tokens at once.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace kastro::nimbex {

class TCloudStorage;
class TAuthListener;

// How addresses reach the desktop (browser, mail program); tests replace it.
using UrlOpener = std::function<void(const std::string& url)>;
UrlOpener& NimbexUrlOpener();

class TAuthorizeForm : public QDialog {
    Q_OBJECT
public:
    TAuthorizeForm(TCloudStorage& storage, QWidget* parent = nullptr);
    ~TAuthorizeForm() override;

    // Starts the listener and opens the consent page; false when the callback port
    // cannot be bound.
    bool Begin();
    bool ReceivedToken() const { return received_; }

private:
    void Poll();

    TCloudStorage& storage_;
    TAuthListener* listener_;
    QLabel* text_;
    QTimer* timer_;
    bool received_ = false;
};

// Shows the authorization window modally and returns after it has closed.
// `onToken` runs while it is open when tokens arrived; `onClose` when it closed without.
void DoAuth(TCloudStorage& storage, QWidget* parent, const std::function<void(TCloudStorage&)>& onToken,
            const std::function<void()>& onClose);

} // namespace kastro::nimbex
