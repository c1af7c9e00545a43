#pragma once
// Fields of the older generations' records, by position: item 0 the level, item 1
// the tag, fields from 2. Conversion errors and missing fields throw ProjectFileError.

#include "projectfiles/projectfileerror.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kastro {

using TItems = std::vector<std::string>;

const std::string& Field(const TItems& items, std::size_t index);
int IntField(const TItems& items, std::size_t index);
// "1,5" as well as "1.5".
double RealField(const TItems& items, std::size_t index);
// Exactly "true", or exactly "True" where the records write it so; absent is false.
bool IsTrue(const TItems& items, std::size_t index);
bool IsTrueCapital(const TItems& items, std::size_t index);
// Items 2 and on as one comma text, for the readers of whole records.
std::string RestAsCommaText(const TItems& items);
// The item, or the name that stands for one a record does not hold.
std::string NameOrUnknown(const TItems& items, std::size_t index);

// Runs one group of guarded fields: a conversion error ends the group only.
template <class Group>
void Guarded(Group&& group)
{
    try {
        group();
    } catch (const ProjectFileError&) {
    }
}

} // namespace kastro
