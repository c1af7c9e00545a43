#include "model/tockesystem.h"

#include "foundation/expressionparser.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/background.h"
#include "model/daska.h"

#include <GL/gl.h>
#include <cmath>

namespace kastro {

TtockeSystem::TtockeSystem(Tdaska* aParent)
    : fParentd(aParent), Fvarijable(std::make_unique<Tvarijable>(this)),
      fBackGround(std::make_unique<TbackGround>(this))
{
    Fvarijable->GetOutVarValue = [this](const std::string& name, bool& found) {
        found = false;
        return fParentd ? fParentd->FindVariableByName(name, found) : 0.0;
    };
    AddCurve(std::make_unique<TrubneTocke>(aParent, this));
}

TtockeSystem::~TtockeSystem()
{
    FselectedCurve = nullptr;
    Data.clear();
}

TBaseCurve* TtockeSystem::Curve(int index) const
{
    return index >= 0 && index < CurveCount() ? Data[size_t(index)].get() : nullptr;
}

TrubneTocke* TtockeSystem::GetRubne()
{
    auto* outline = dynamic_cast<TrubneTocke*>(Curve(0));
    if (outline && outline->TockaCount() == 0)
        InitRubneTocke(*outline);
    return outline;
}

void TtockeSystem::InitRubneTocke(TrubneTocke& outline)
{
    if (outline.Count() == 0)
        outline.ResizeList(0, 0);
    if (outline.Mode() == RTDisable)
        outline.SetMode(RTCurve);
    if (fParentd)
        fParentd->SetChanged(true);
}

void TtockeSystem::AddCurve(std::unique_ptr<TBaseCurve> curve)
{
    if (!curve)
        return;
    curve->SetParent(this);
    Data.push_back(std::move(curve));
}

void TtockeSystem::RemoveCurve(int index)
{
    FselectedCurve = nullptr;
    if (index < 0 || index >= CurveCount())
        return;
    Data.erase(Data.begin() + index);
}

int TtockeSystem::IndexOf(const TBaseCurve* curve) const
{
    for (int i = 0; i < CurveCount(); ++i)
        if (Data[size_t(i)].get() == curve)
            return i;
    return -1;
}

void TtockeSystem::PrepareParser()
{
    TmpPAr = std::make_unique<TMyExpressionParser>();
    TmpPAr->Parser.Optimize = true;
    for (const std::string& line : Fvarijable->Lines) {
        const std::size_t eq = line.find('=');
        const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
        const std::string text = eq == std::string::npos ? line : line.substr(eq + 1);
        if (name.empty() || text.empty())
            TmpPAr->SetVar(name, Fvarijable->ParseVar(text));
        else
            TmpPAr->SetVar(name, text);
    }
    TmpPAr->OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
        if (!fParentd)
            return;
        const std::string upper = UpperUtf8(name);
        if (upper == "B") {
            value = fParentd->Visina();
            found = true;
        } else if (upper == "L") {
            value = fParentd->Sirina();
            found = true;
        } else {
            value = fParentd->FindVariableByName(name, found);
        }
    };
}

void TtockeSystem::ReleaseParser()
{
    TmpPAr.reset();
}

double TtockeSystem::UseParser(const std::string& text)
{
    if (!TmpPAr)
        return 0;
    try {
        const int index = TmpPAr->Parser.AddExpression(text);
        if (index < 0)
            throw std::runtime_error("parse");
        const double value = float(TmpPAr->Parser.GetResults(index));
        return std::isfinite(value) ? value : 0;
    } catch (...) {
        if (WConfig && WConfig->Formuladebug)
            ShowMessage(TranslateText("Greška u formuli") + " 2 !!!\n" + text);
        return 0;
    }
}

void TtockeSystem::Resize(float x, float z)
{
    if (Data.empty())
        return;
    PrepareParser();
    for (const auto& curve : Data)
        curve->ResizeList(x, z);
    ReleaseParser();
}

void TtockeSystem::recalcParser()
{
    if (Data.empty())
        return;
    PrepareParser();
    for (const auto& curve : Data)
        curve->RecalcTocke();
    ReleaseParser();
}

void TtockeSystem::Draw(const void* MouseOverObject, TbaseRender* rci)
{
    glPointSize(6);
    for (const auto& curve : Data)
        curve->DrawCurve(MouseOverObject, rci);
    if (!(FEditModes & TsBusenje) && fBackGround->Enabled)
        fBackGround->Draw();
}

} // namespace kastro
