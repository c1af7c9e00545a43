#pragma once
// The order-service client behind the Trell window: connecting, listing the available
// orders, sending the project, pulling an order back as a project and opening a work
// order. The window shows what the client reports through ITrellView. A failed call
// throws ETrellError with the text the user sees; the key and password never appear
// in a message, the status bar or the log.

#include "projectfiles/soapkastro.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {

class TSoapRemote;

class ETrellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// TLoadCallBack (pulled file's bare name, its lines, order number) and TSendNarCallback
// (the order number the send produced).
using TLoadCallBack = std::function<void(const std::string& Fn, const std::vector<std::string>& Data,
                                         const std::string& Id_nar)>;
using TSendNarCallback = std::function<void(const std::string& Id_nar)>;

// One row of a work order's material list as the take-offs give it.
struct TWorkOrderAmount {
    std::string sifra;
    double kol = 0;
};

// What the client asks of subsystems above it; each registers its entry at start-up.
struct TTrellServices {
    // Runs a script file on the current project.
    std::function<void(const std::string& scriptPath)> RunProjectScript;
    // The current project's board materials (area), length items (metres) and piece
    // items (quantity), in that order, from its take-offs.
    std::function<std::vector<TWorkOrderAmount>()> WorkOrderMaterials;
    // Sees the raw text of every reply (the developer window's log).
    std::function<void(const std::string& reply)> RawReplyLog;
};
TTrellServices& TrellServices();

class ITrellView {
public:
    virtual ~ITrellView() = default;
    // Panel 0: connection and sending; panel 1: the last pulled file.
    virtual void SetStatus(int panel, const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowOrders(const TKastroNarudzbeLista& orders) = 0;
    // False when the user cancels.
    virtual bool AskPassword(std::string& password) = 0;
    // The chosen category's id; none when the user closes without choosing.
    virtual std::optional<std::string> ChooseCategory(const TkategorijeLista& categories) = 0;
};

// An amount as the service takes it: thousands separators and two decimals ("1,234.50").
std::string FormatOrderAmount(double value);
// The file name a pulled order may be saved under: no folders, "..", or control
// characters; "narudzba.S3D" when nothing is left.
std::string BareOrderFileName(const std::string& name);

class TTrellClient {
public:
    explicit TTrellClient(ITrellView& view);
    ~TTrellClient();

    void PrepareProject(std::vector<std::string> lines, const std::string& fileName, const std::string& orderNumber,
                        TSendNarCallback send, TLoadCallBack load);

    // Releases the interface, then obtains it on the location; "Spojen" and the order
    // list, or "Nije spojen".
    void Connect(const std::string& key, const std::string& location,
                 std::shared_ptr<TSoapRemote> remote = nullptr);
    void Disconnect();
    void RefreshOrders();
    void SendProject();
    // Pulls the order at the index of the listed orders.
    void PullOrder(int index);
    void MakeWorkOrder();

    bool Connected() const { return FKastroSoap_wsdlPortType != nullptr; }
    bool HasProjectLines() const { return !PrjData.empty(); }
    bool HasLoadCallBack() const { return static_cast<bool>(LoadCallBack); }
    const TKastroNarudzbeLista& Orders() const { return orders_; }
    const std::string& OrderNumber() const { return PrjId; }
    bool SendOk() const { return FsendOk; }

private:
    std::optional<std::string> ChooseCategory();
    // The project lines as the service takes them: Base64 of the zlib data of the
    // Windows-1250 text; `length` is the text's length.
    std::string CompressedProject(int& length) const;
    void RunSettingsScript(const std::string& scriptName) const;

    ITrellView& view_;
    std::string Fkey;
    std::string PrjName;
    std::string FgetName;
    std::vector<std::string> PrjData;
    bool FsendOk = false;
    TLoadCallBack LoadCallBack;
    TSendNarCallback Sendclbk;
    std::string PrjId;
    std::unique_ptr<KastroSoap_wsdlPortType> FKastroSoap_wsdlPortType;
    TKastroNarudzbeLista orders_;
};

} // namespace kastro
