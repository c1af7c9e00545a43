/*
 * Keeps the shared reading context in order while files are loaded, also when one load runs inside
 * another. TLoadScope saves the switches on entry and restores them on exit, and its depth count
 * decides when the collected missing materials are reported. TOlderGenerationInput fills the
 * context's line list or record file and empties them again at its end.
 */
#include "projectfiles/readingcontext.h"

#include "foundation/log.h"
#include "foundation/streams.h"
#include "foundation/useralerts.h"
#include "foundation/textfile.h"
#include "model/recalcqueue.h"
#include "projectfiles/projectfileerror.h"
#include "foundation/failactionlist.h"

#include <algorithm>

namespace kastro {

// constinit guarantees initialisation at compile time, so the context is ready before any dynamic
// initialiser runs.
constinit TFileReadingContext TheReadingContext;

TLoadScope::TLoadScope(Answers answers)
    : answers_(answers), recalc_(RecalcEnabled), projectLoading_(ReadingContext().ProjectLoading),
      scriptLoading_(ReadingContext().ScriptLoading), decimalSeparator_(ReadingContext().DecimalSeparator),
      thousandSeparator_(ReadingContext().ThousandSeparator), scene_(ReadingContext().CurrentScene), keys_(ReadingContext().Keys)
{
    // Only the outermost scope resets the part count; a nested one, going from depth 1 to 2, adds
    // to the same total.
    if (ReadingContext().OpenDepth++ == 0)
        ReadingContext().PartCount = 0;
}

void NoteMissingMaterial(const std::string& name)
{
    std::vector<std::string>& missing = ReadingContext().MissingMaterials;
    if (std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
}

TLoadScope::~TLoadScope()
{
    TFileReadingContext& context = ReadingContext();
    context.ProjectLoading = projectLoading_;
    context.ScriptLoading = scriptLoading_;
    context.DecimalSeparator = decimalSeparator_;
    context.ThousandSeparator = thousandSeparator_;
    context.CurrentScene = scene_;
    context.Keys = keys_;
    RecalcEnabled = recalc_;
    if (answers_ == ForgetAnswers && FailActionList)
        FailActionList->Clear();
    // Nested scopes leave the names for the outermost one, so the user sees one message.
    if (--context.OpenDepth == 0 && !context.MissingMaterials.empty()) {
        std::string names;
        for (const std::string& name : context.MissingMaterials)
            names += (names.empty() ? "" : ", ") + name;
        context.MissingMaterials.clear();
        const std::string message = "Materijali kojih nema u katalogu (daske ih zadržavaju): " + names;
        LogWarning(message);
        // An exception leaving a destructor would end the program, so a failed message is only
        // logged.
        try {
            ShowMessage(message);
        } catch (const std::exception& e) {
            LogError(std::string("The missing materials could not be shown: ") + e.what());
        }
    }
}

TOlderGenerationInput::TOlderGenerationInput()
{
    ReadingContext().WorkList.clear();
}

// The context holds a plain pointer to the stream records_ owns; it is cleared here, before that
// member is destroyed.
TOlderGenerationInput::~TOlderGenerationInput()
{
    TFileReadingContext& context = ReadingContext();
    context.WorkList.clear();
    context.LineList.clear();
    context.LineIndex = 0;
    context.RecordFile = nullptr;
}

Stream& TOlderGenerationInput::OpenRecordFile(const std::string& fileName)
{
    records_ = std::make_unique<FileStream>(fileName, FileStream::Mode::Read);
    ReadingContext().RecordFile = records_.get();
    return *records_;
}

void TOlderGenerationInput::LoadLineList(const std::string& fileName)
{
    // Reading into a local text first leaves the old line list untouched when the read fails.
    std::string text;
    if (!ReadTextFile(fileName, text))
        throw ProjectFileError("cannot read the file");
    ReadingContext().LineList = SplitLines(text);
    ReadingContext().LineIndex = 0;
}

} // namespace kastro
