#pragma once
// A project window's parts for the reader tests: the project services registered,
// a current holder, its scene and camera path, and two catalogue entries.

#include "catalogues/potrosnidata.h"
#include "tests/support/hardware.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "model/recalcqueue.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/xmlprojectdocument.h"
#include "projectfiles_support.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <memory>
#include <string>

namespace kastro::testing {

inline TPotDataHandle Entry(const std::string& guid, const std::string& name)
{
    TPotDataHandle entry = test::Item();
    entry->SetGUID(guid);
    entry->data->fnaziv = name;
    return entry;
}

class ProjectWindowTest : public ReadersFixture {
protected:
    ProjectWindowTest()
    {
        RegisterProjectFileServices();
        NewProject();
        band = test::AddItem(Duzni, Entry("BAND-1", "ABS 2 mm"));
        piece = test::AddItem(Komadni, Entry("HINGE-1", "Hinge"));
    }
    ~ProjectWindowTest() override
    {
        ProjectCameraPath() = nullptr;
        RecalcList.WaitFor();
        holder.reset();
        PotrosniData().ClearAll();
        ProjectServices() = {};
    }
    // The elements' recalculation after a load runs in the background: it ends before
    // the project goes.
    void NewProject()
    {
        RecalcList.WaitFor();
        holder.reset();
        holder = std::make_unique<TElementHolder>(nullptr);
        holder->MakeCurrent();
        path = TAnimatedPath();
        ProjectCameraPath() = &path;
    }
    // The file opened as a new project, with its recalculation done.
    void Reopen(const std::string& file)
    {
        NewProject();
        LoadProjectFile(&scene, file);
        RecalcList.WaitFor();
    }
    // A project file of the XML generation around the body.
    std::string Project(const std::string& body, const std::string& root = "VER=\"16\"")
    {
        return WriteBytes(folder / "p.S3D", "\xEF\xBB\xBF<!-- Ver=16-->\r\n<PROJECTFILE " + root + ">" + body +
                                                "</PROJECTFILE>");
    }
    std::string Saved(const std::string& name)
    {
        const std::string file = (folder / name).string();
        RecalcList.WaitFor();
        SaveProjectFile(holder.get(), &scene, file);
        return file;
    }
    TElement* TopElement(int index) const { return holder->Elements().at(std::size_t(index)); }

    TscenaGL scene{GetMessageManager()};
    TAnimatedPath path;
    std::unique_ptr<TElementHolder> holder;
    TPotDataRef band, piece;
};

} // namespace kastro::testing
