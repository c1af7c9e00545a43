/*
 * Installs one reader whose two calls turn a ProjectFileError into a message and a null element.
 */
#include "shell/ui/elementreaders.h"

#include "foundation/useralerts.h"
#include "model/element.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectfileerror.h"
#include "model/elementreader.h"

namespace kastro {

namespace {

// Takes the load as a callable so that it runs inside the try block; exceptions other than
// ProjectFileError pass through to the caller.
template <class Read>
std::unique_ptr<TElement> ShowingFailures(Read&& read)
{
    try {
        return read();
    } catch (const ProjectFileError& e) {
        ShowMessage(e.what());
        return nullptr;
    }
}

class TProjectFileElementReader : public IElementReader {
public:
    std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder,
                                              int mode) override
    {
        return ShowingFailures([&] { return kastro::LoadElementFile(fileName, folder, mode); });
    }
    std::unique_ptr<TElement> LoadElementFromStream(std::string_view bytes) override
    {
        return ShowingFailures([&] { return kastro::LoadElementFromStream(bytes); });
    }
};

} // namespace

void RegisterElementReaders()
{
    // Static, because SetElementReader is given its address and the reader must outlive this call.
    static TProjectFileElementReader reader;
    SetElementReader(&reader);
}

} // namespace kastro
