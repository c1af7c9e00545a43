// The price of an element: its price script when it has one, else by its price kind.
// Prices are singles and are summed as singles.

#include "foundation/costrowtemplates.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/modelservices.h"

namespace kastro {

namespace {

// With hybrid calculation each visible child element adds its own price.
float ChildrenPrice(TElement& e)
{
    float sum = 0;
    if (!e.HibridniIzracun)
        return sum;
    for (int i = 0; i < e.ElmList().Count(); ++i)
        if (auto* child = static_cast<TElement*>(e.ElmList().Item(i)); child->Visible())
            sum += child->GetCijenaE();
    return sum;
}

// Fronts and back masks are listed per square metre unless the settings say the
// listed price is the piece's.
bool PricedByArea(const TElement& e)
{
    const int listedPerPiece = WConfig ? WConfig->TipCjeneFronteIzVanjskeDat : 0;
    return listedPerPiece == 0 && (e.TipElementa == VRE || e.TipElementa == Emaska);
}

} // namespace

// Events never asked for hold no script: asking about the price makes none.
bool TElement::HasPriceEvent() const
{
    const TEventManager* events = FindEvents();
    return events && events->isEventAssigned(EonGetPriceEvent);
}

float TElement::GetCijenaE()
{
    if (HasPriceEvent())
        return GetEventPrice();
    const TModelServices& services = ModelServices();
    switch (TipIzracunaCijene) {
    case 0: return ChildrenPrice(*this) + FiksnaCijena;
    case 1: return services.ElementPrice ? float(services.ElementPrice(*this, 1)) + ChildrenPrice(*this) : 0;
    case 3:
    case 4: {
        float price = services.ProjectPrice ? float(services.ProjectPrice(*this, TipIzracunaCijene)) : 0;
        if (PricedByArea(*this) && services.ElementArea)
            price *= float(services.ElementArea(*this));
        return price;
    }
    case 2: {
        TVarToKalk* costRows = FindFormuleToKalk();
        return costRows ? costRows->UkupnaCijena() + ChildrenPrice(*this) : 0;
    }
    default: return 0;
    }
}

void TElement::SetCijenaE(float value)
{
    if (!Locked)
        FiksnaCijena = value;
}

float TElement::GetEventPrice()
{
    if (!HasPriceEvent())
        return 0;
    Events().RunEvent(EonGetPriceEvent);
    float sum = FiksnaCijena;
    for (int i = 0; i < ElmList().Count(); ++i)
        sum += static_cast<TElement*>(ElmList().Item(i))->GetEventPrice();
    return sum;
}

} // namespace kastro
