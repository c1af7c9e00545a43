#pragma once
// What the SOAP layer knows of the services it can speak to: each invokable interface
// with its namespace, SOAP action and encoding, and each remotable type with the XML
// name it travels under. Both service units register themselves once at start-up.

#include <map>
#include <string>
#include <vector>

namespace kastro {

struct TInvokableInterface {
    std::string name;
    std::string nameSpace;
    // "%operationName%" in it stands for the called operation's name.
    std::string soapAction;
    std::string encoding;
};

struct TRemotableType {
    std::string className;
    std::string xmlName;
    std::string nameSpace;
    // Members that travel under another name (member name, XML name).
    std::vector<std::pair<std::string, std::string>> externalNames;
};

class TSoapRegistry {
public:
    void RegisterInterface(TInvokableInterface entry);
    void RegisterType(TRemotableType entry);

    // None when the name is not registered.
    const TInvokableInterface* Interface(const std::string& name) const;
    const TRemotableType* Type(const std::string& className) const;
    // The interface's SOAP action for one operation.
    std::string ActionFor(const std::string& interfaceName, const std::string& operation) const;

private:
    std::map<std::string, TInvokableInterface> interfaces_;
    std::map<std::string, TRemotableType> types_;
};

TSoapRegistry& SoapRegistry();

// Registers the order server's and the web service's interfaces and types; later
// calls do nothing.
void RegisterSoapInterfaces();

} // namespace kastro
