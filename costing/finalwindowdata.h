#pragma once
// What the final window shows of a project besides its controls: the decor of the
// carcasses and of the fronts of lower, upper and column cabinets (the material used
// on most of those boards), and the accessories that block the offer.

#include <optional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKomadni;

enum class TDecorKind { Korpus, FrontDonji, FrontGornji, FrontKolona };

// The material index used on most boards of the kind; the earliest counted among
// equal counts; none when no board was counted. Every material counts, however many.
std::optional<int> MostUsedDecor(const std::vector<TElement*>& elements, TDecorKind kind);
// Its material name, or "-----" when no board was counted.
std::string DecorText(const std::vector<TElement*>& elements, TDecorKind kind);

// The accessories of the elements that are not active (they do not fit the element).
std::vector<TKomadni*> InactiveAccessories(const std::vector<TElement*>& elements);
// The message that blocks the offer, naming them.
std::string InactiveAccessoriesMessage(const std::vector<TKomadni*>& inactive);

} // namespace kastro
