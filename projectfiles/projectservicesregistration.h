#pragma once
// What the project files subsystem gives the project level of the model: each
// project's description record, and the model catalogue's model names and work
// models. Called once at start-up.

#include "model/projectservices.h"

#include <memory>

namespace kastro {

class TProjectOpisData;

// The description a project holds: the record behind the holder's interface.
class TProjectDescription : public IProjectDescription {
public:
    TProjectDescription();
    ~TProjectDescription() override;

    void LoadCustomFile(const std::string& fileName) override;
    void CopyFrom(const IProjectDescription& source) override;
    // Unknown property names set nothing and read as empty.
    void SetText(const std::string& property, const std::string& value) override;
    std::string GetText(const std::string& property) const override;
    std::string GetBrojRadnogNaloga() const override;

    TProjectOpisData& Record() { return *record_; }

private:
    std::unique_ptr<TProjectOpisData> record_;
};

void RegisterProjectFileServices();

} // namespace kastro
