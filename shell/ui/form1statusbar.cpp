// The main window's status bar: fixed panels for the element count, the project's
// work order and the recalculation counts.
#include "shell/ui/form1.h"

#include "foundation/messagetexts.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"

#include <QLabel>
#include <QStatusBar>

namespace kastro {

void TForm1::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    // Permanent widgets: a passing message takes the room to their left and never
    // covers them.
    const auto panel = [bar](const char* name, int width) {
        auto* label = new QLabel(bar);
        label->setObjectName(name);
        label->setMinimumWidth(width);
        bar->addPermanentWidget(label);
        return label;
    };
    StatusPanel1 = panel("StatusPanel1", 120);
    StatusPanel2 = panel("StatusPanel2", 140);
    InfoCalcPanel = panel("InfoCalcPanel", 100);
}

void TForm1::ShowECount(int count)
{
    StatusPanel1->setText(QString::fromStdString(S_BREL + std::to_string(count)));
}

void TForm1::OPisProjektaOnChange(const IProjectDescription* description)
{
    const std::string number = description ? description->GetBrojRadnogNaloga() : std::string();
    StatusPanel2->setText(number.empty() ? QString() : QString::fromStdString(S_00026 + " " + number));
}

void TForm1::FollowProjectDescription(TElementHolder& holder)
{
    IProjectDescription* description = holder.ProjectOpisData();
    if (auto* record = dynamic_cast<TProjectDescription*>(description))
        record->Record().OnChange = [this, description](TFileWorker*) { OPisProjektaOnChange(description); };
    OPisProjektaOnChange(description);
}

} // namespace kastro
