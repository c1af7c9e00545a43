#pragma once
// The floating option panel of the mirror tool: where the mirror axis lies
// (minimum, centre or maximum of the path), whether a copy is mirrored, and for
// the mirror across a line the prompts and the two picked points.

#include "drafting/tools/sketchtools.h"

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace kastro {

class TFlipForm : public IFlipPanel {
public:
    TFlipForm();
    ~TFlipForm() override;

    // The panel with the choice of axis; its top-right corner at the screen point.
    void ShowVHFlipForm(int x, int y);
    // The panel of the mirror across a line: copy switch, message and point labels.
    void ShowLINEFlipForm(int x, int y);

    int ItemIndex() const override;
    void SetItemIndex(int index);
    bool NapraviKopiju() const override;
    void SetMessage(const std::string& text) override;
    void ResteMessages() override;
    void SetFirstPoint(float x, float y) override;
    void SetSecondPoint(float x, float y) override;

    QWidget* Form() const { return fForm.get(); }

private:
    void Place(int x, int y, int width);

    std::unique_ptr<QWidget> fForm;
    QFrame* fPanel;
    QGroupBox* RadioGroup1;
    QRadioButton* fItems[3];
    QCheckBox* fNapraviKopiju;
    QLabel* flabMessage;
    QLabel* fLabFirstPoint;
    QLabel* fLabSecPoint;
};

// Gives the mirror tool its panel; installed at start-up.
void InstallFlipPanel();

} // namespace kastro
