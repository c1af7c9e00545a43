#pragma once
// A vector drawing from the values of an OpenGL feedback pass of kind 3D: lines,
// polygons and labelled points, with pass-through markers setting the drawing style,
// starting new face objects and carrying labels.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TVMObjects;

// Pass-through markers the drawing code emits.
enum TVectorMarker {
    kMarkNewObject = 0,
    kMarkValueLabel = 1,
    kMarkSolidLine = 3,
    kMarkDashedLine = 4,
    kMarkLineWidth1 = 5, // 5 to 9: widths 1 to 5
    kMarkBlack = 10,
    kMarkGrey = 11,
    kMarkSilver = 12,
    kMarkLengthLabel = 13,
    kMarkRadiusLabel = 14,
    kMarkDegreeLabel = 15,
    kMarkDiameterLabel = 16,
    kMarkTextLabel = 17,
};

// `count` is the number of values OpenGL reported (-1 on overflow: nothing is read);
// a record that would run past it ends the walk. Vertices become (x, height - y, z),
// polygon depths times 100. Marker 17 passes an index into `labelTexts`. The width is
// not used.
std::unique_ptr<TVMObjects> BuildVectorPicture(int width, int height, int count, const float* buffer,
                                               const std::vector<std::string>& labelTexts = {});

} // namespace kastro
