/*
 * Wraps elements read from files or link data so that the shell can hold them through its own
 * interface. Both load methods of the reader pass a loading call to LoggingFailures, which turns a
 * null element or a ProjectFileError into a null result. The wrapper owns its element until
 * Release gives it away, and the other methods need it to be still there.
 */
#include "projectfiles/loadedelementreader.h"

#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectfileerror.h"

namespace kastro {

namespace {

std::unique_ptr<ILoadedElement> Wrap(std::unique_ptr<TElement> element)
{
    if (!element)
        return nullptr;
    return std::make_unique<TLoadedElement>(std::move(element));
}

template <class Load>
std::unique_ptr<ILoadedElement> LoggingFailures(Load&& load)
{
    // Only ProjectFileError ends here; another exception passes on to the caller.
    try {
        return Wrap(load());
    } catch (const ProjectFileError& e) {
        ShowMessage(e.what());
        return nullptr;
    }
}

} // namespace

TLoadedElement::TLoadedElement(std::unique_ptr<TElement> element) : element_(std::move(element)) {}

// Defined here, where TElement is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
TLoadedElement::~TLoadedElement() = default;

std::unique_ptr<TElement> TLoadedElement::Release()
{
    return std::move(element_);
}

int TLoadedElement::ElementType() const
{
    return element_->TipElementa;
}

std::unique_ptr<ILoadedElement> TLoadedElement::NapraviDuplikat() const
{
    return std::make_unique<TLoadedElement>(element_->DuplicateElement());
}

void TLoadedElement::SetZidIndex(int wallCode)
{
    element_->SetZidIndex(wallCode);
}

void TLoadedElement::RunOnLoadEvent()
{
    if (const auto& run = ModelServices().RunEvent)
        run(*element_, EonLoadEvent);
}

std::unique_ptr<ILoadedElement> TProjectFileElementReader::LoadElementFile(const std::string& fileName,
                                                                           const std::string& folder, int mode)
{
    return LoggingFailures([&] { return kastro::LoadElementFile(fileName, folder, mode); });
}

std::unique_ptr<ILoadedElement> TProjectFileElementReader::LoadElementFromStream(std::string_view bytes)
{
    return LoggingFailures([&] { return kastro::LoadElementFromStream(bytes); });
}

} // namespace kastro
