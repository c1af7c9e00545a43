/*
 * Turns the start types' hardware lists into JSON text and back. Writing builds one object per
 * entry from its pieces and edge bands and files it under the entry's name. Reading looks the same
 * names up, empties each list it finds and refills it by GUID from the hardware catalogue. The
 * parser fills lists that exist and creates none, so the start types must have their entries built
 * before it runs.
 */
#include "joints/defaulthardwarejson.h"

#include "catalogues/potrosnidata.h"
#include "model/potrosni.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace kastro {
namespace {

using Json = nlohmann::ordered_json;

// A whole quantity is written without a fraction.
Json Quantity(float value)
{
    // The 1e9 bound keeps the cast to 64 bits in range and holds back infinity, which equals its
    // own rounding. So 4.0 is written as 4, while 2.5 stays 2.5.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e9f)
        return Json(std::int64_t(value));
    return Json(double(value));
}

Json EntryJson(const Tpotrosni& list)
{
    Json fit = Json::array();
    for (int i = 0; i < list.Count(); ++i)
        if (const auto* piece = dynamic_cast<const TKomadni*>(list.GetItem(i)); piece && piece->Data())
            fit.push_back(Json{{"S", piece->Data()->GUID()}, {"K", Quantity(piece->StoredKolicina())}});
    // Sides without a band are skipped, so each band carries its side number: bands on sides 0 and
    // 2 give the ids 0 and 2.
    Json edge = Json::array();
    for (int side = 0; side < 4; ++side)
        if (const TDuzni* band = list.GetTraka(side); band && band->Data())
            edge.push_back(Json{{"id", side}, {"S", band->Data()->GUID()}});
    Json entry = Json::object();
    if (!fit.empty())
        entry["Fit"] = std::move(fit);
    if (!edge.empty())
        entry["Edge"] = std::move(edge);
    return entry;
}

void ReadFit(const Json& fit, Tpotrosni& list)
{
    if (!fit.is_array())
        return;
    for (const Json& item : fit) {
        if (!item.is_object())
            continue;
        const auto s = item.find("S");
        const auto k = item.find("K");
        if (s == item.end() || !s->is_string() || k == item.end() || !k->is_number())
            continue;
        const double quantity = k->get<double>();
        if (!(quantity > 0))
            continue;
        if (TPotDataRef data = RefOf(PotrosniData().GetDataByGUID(s->get<std::string>(), Komadni)))
            list.AddKomadniByOznaka(data, float(quantity), 0);
    }
}

void ReadEdge(const Json& edge, Tpotrosni& list)
{
    if (!edge.is_array())
        return;
    for (const Json& item : edge) {
        if (!item.is_object())
            continue;
        const auto id = item.find("id");
        const auto s = item.find("S");
        if (id == item.end() || !id->is_number_integer() || s == item.end() || !s->is_string())
            continue;
        // Checked at 64 bits before the cast to int, because an id such as 4294967296 would
        // otherwise wrap to side 0.
        const auto side = id->get<std::int64_t>();
        if (side < 0 || side > 3)
            continue;
        if (TPotDataRef data = RefOf(PotrosniData().GetDataByGUID(s->get<std::string>(), Duzni))) {
            list.SetTraka(int(side), data);
            if (TDuzni* band = list.GetTraka(int(side)))
                band->SetStranica(int(side), true);
        }
    }
}

} // namespace

std::string TDefaultPotrosniWriter::ToJSON(const TPotArrayData& data)
{
    Json all = Json::array();
    for (const TStartpotrosniType& type : data) {
        Json object = Json::object();
        for (std::size_t i = 0; i < type.TekPotrosni.size() && i < type.TNazivDasaka.size(); ++i) {
            Json entry = EntryJson(*type.TekPotrosni[i]);
            if (!entry.empty())
                object[type.TNazivDasaka[i]] = std::move(entry);
        }
        // An empty object is added as well, because FromJSON matches start types by their position
        // in the array.
        all.push_back(std::move(object));
    }
    // The replace handler substitutes bytes that are not valid UTF-8, where the default handler
    // would throw.
    return all.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void TDefaultPotrosniParser::FromJSON(const std::string& text, TPotArrayData& data)
{
    // With exceptions off, malformed text gives a discarded value, which is no array either, so
    // both cases reach the throw before a list is touched.
    const Json all = Json::parse(text, nullptr, false);
    if (!all.is_array())
        throw std::runtime_error("The default hardware file holds no list of start types");
    for (std::size_t t = 0; t < data.size() && t < all.size(); ++t) {
        const Json& object = all[t];
        if (!object.is_object())
            continue;
        TStartpotrosniType& type = data[t];
        for (std::size_t i = 0; i < type.TekPotrosni.size() && i < type.TNazivDasaka.size(); ++i) {
            const auto member = object.find(type.TNazivDasaka[i]);
            if (member == object.end())
                continue;
            Tpotrosni& list = *type.TekPotrosni[i];
            // Cleared once the name is found, so a member of the wrong kind leaves the list empty,
            // while a name absent from the text leaves it as it was.
            list.ClearAll();
            if (!member->is_object())
                continue;
            if (const auto fit = member->find("Fit"); fit != member->end())
                ReadFit(*fit, list);
            if (const auto edge = member->find("Edge"); edge != member->end())
                ReadEdge(*edge, list);
        }
    }
}

} // namespace kastro
