#pragma once
// What the project and element readers share while one file is read: the detected
// and the XML version, the loading switches, the scene being read and the inputs of
// the readers of the older generations. One program-wide context: files are read one
// at a time, on the main thread.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Stream;
class TAnimatedPath;
class TscenaGL;

// What the camera and path keys of the curve key language set while item lists are
// applied: the scene whose camera they set, and the camera path with the index of
// its current point (-1 before the first "PTOCKA").
struct TCurveKeyTargets {
    TscenaGL* Scene = nullptr;
    TAnimatedPath* Path = nullptr;
    int PathPoint = -1;
};

struct TFileReadingContext {
    int DetectedVersion = 0;
    int XmlFileVersion = 0;
    // A project is being read: top elements go into the holder as loaded elements.
    bool ProjectLoading = false;
    // A script loads an element: the element readers leave its recalculation out.
    bool ScriptLoading = false;
    // Set by the element reader for documents of version 15 or lower.
    bool OldFrontRules = false;
    // The number format of the XML document being read (its DCS and THS): reals read
    // "with the settings" use it; nothing program-wide changes.
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    // Elements being read inside one another; past a fixed depth the file is damaged.
    int ElementDepth = 0;
    // Boards and elements read in the outermost open so far; past a fixed number the
    // file is damaged.
    int PartCount = 0;
    TscenaGL* CurrentScene = nullptr;
    // Scratch list of the older generations' readers.
    std::vector<std::string> WorkList;
    // Comma records: the whole file and the index of the next line.
    std::vector<std::string> LineList;
    int LineIndex = 0;
    // Text records: the file of 256-byte records, while it is read.
    Stream* RecordFile = nullptr;
    TCurveKeyTargets Keys;
    // Open files being read, nested; the outermost reports what the catalogues lack.
    int OpenDepth = 0;
    // Material names boards of the file keep because the catalogue lacks them.
    std::vector<std::string> MissingMaterials;
};

// Notes a material name once per open; the open reports them all when it ends.
void NoteMissingMaterial(const std::string& name);

// Inline: every number a reader reads asks for the document's number format.
extern constinit TFileReadingContext TheReadingContext;
inline TFileReadingContext& ReadingContext()
{
    return TheReadingContext;
}

// Held by every load entry point: on every exit, failures included, the loading
// switches, the document's number format, the current scene, the key targets and
// recalculation (RecalcEnabled) are
// back as they were on entry, and with ForgetAnswers the what-to-do answers of the file are forgotten.
class TLoadScope {
public:
    enum Answers { KeepAnswers, ForgetAnswers };
    explicit TLoadScope(Answers answers);
    ~TLoadScope();
    TLoadScope(const TLoadScope&) = delete;
    TLoadScope& operator=(const TLoadScope&) = delete;

private:
    Answers answers_;
    bool recalc_;
    bool projectLoading_;
    bool scriptLoading_;
    char decimalSeparator_;
    char thousandSeparator_;
    TscenaGL* scene_;
    TCurveKeyTargets keys_;
};

// The input of a reader of the older generations, held while it runs: the work list
// starts empty, and the work list, the line list and the record file are let go on
// every exit.
class TOlderGenerationInput {
public:
    TOlderGenerationInput();
    ~TOlderGenerationInput();
    TOlderGenerationInput(const TOlderGenerationInput&) = delete;
    TOlderGenerationInput& operator=(const TOlderGenerationInput&) = delete;

    // Opens the file as the context's record file; throws when it cannot.
    Stream& OpenRecordFile(const std::string& fileName);
    // The whole file into the context's line list, index 0; throws when it cannot.
    void LoadLineList(const std::string& fileName);

private:
    std::unique_ptr<Stream> records_;
};

} // namespace kastro
