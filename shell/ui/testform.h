#pragma once
// The developers' diagnostics window: a log, a memory probe, endurance loops over
// element loading, copying and recalculation, a shader loader and two live controls
// of the stencil shadows.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kastro {

class TColorSlider;

// What the window reaches beyond the shell. The program fills in what exists; a
// control whose link is missing does nothing.
struct TTestFormLinks {
    // Whether a project window is open; the project controls need one.
    std::function<bool()> HasProject;
    std::function<void()> RedrawAll;
    // Runs the hole-layout test and answers the number of holes alive.
    std::function<long()> MakeRupaTest;
    // Sets the bump-mapping mode and marks every material texture for refresh.
    std::function<void(int mode)> SetBumpMode;
    // Shader programs of the project's scene, by index in load order.
    std::function<bool(const std::string& vertexFile, const std::string& fragmentFile)> MakeShaderProgram;
    std::function<void()> ResetShader;
    std::function<void(int index)> ActivateShader;
    // The element loops: the template comes from a file; each pass works once.
    std::function<bool(const std::string& fileName)> LoadTemplate;
    std::function<void()> ElementDestroyPass;
    std::function<void()> BoardPass;
    std::function<void()> RecalcPass;
    // Descriptions of the user-edited additional-sales rows.
    std::function<std::vector<std::string>()> UserEditedRows;
    // The stencil shadows of the project's scene.
    std::function<bool()> ShadowsOn;
    std::function<void(bool on)> ShowShadowVolumes;
    std::function<void(float alpha)> SetShadowAlpha;
};

// The resident set of the process in bytes, from a statm file; empty when it cannot
// be read, with the reason in error.
std::optional<int64_t> WorkingSetBytes(std::string& error, const std::string& statmFile = "/proc/self/statm");

class TTestForm : public QWidget {
    Q_OBJECT
public:
    explicit TTestForm(QWidget* parent = nullptr);

    TTestFormLinks Links;

    void MemstartTest();
    void MemEndTest();
    // Adds the line "<cnt>  <text>" to the log.
    void PutText1(const QString& text);
    void PutText(const QString&) {}

    int cnt = 0;
    int64_t usedMem = 0;

    QLabel* Image1;
    QPushButton* Button1;      // "MakeRupa test"
    QButtonGroup* RadioGroup1; // "Bump tip"
    QCheckBox* CheckBox1;      // "ON / OFF"
    QPushButton* Button2;      // "reset"
    QPushButton* BitBtn1;
    QPushButton* Button3;      // "Load all SH"
    QListWidget* SHList;
    QCheckBox* CheckBox2;
    QPushButton* Button4;      // "WW test"
    QPushButton* Button5;      // "elm destroy test"
    QPushButton* Button6;      // "editor run"
    QCheckBox* CheckBox3;      // "Run"
    QPushButton* Button7;      // "daska"
    QPushButton* Button8;      // "recalc test"
    QPushButton* Button9;      // "getmemory"
    QPushButton* Button10;     // "Pot UserEdit"
    QCheckBox* CheckBox4;      // "Show ShadowVolume"
    TColorSlider* ColorSlider1;
    QPlainTextEdit* Memo1;
    QFileDialog* OpenDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Project() const;
    bool ShadersReady() const;
    bool ShadowsReady() const;
    std::optional<int64_t> WorkingSet();
    void MakeRupaTest();
    void LoadAllShaders();
    void ChooseShader();
    void GetMemory();
    void PotUserEdit();
    // Asks for an element file, then runs the pass while "Run" stays checked and a
    // project is open; a timed loop logs each pass's microseconds.
    void RunLoop(const std::function<void()>& pass, bool timed);
};

} // namespace kastro
