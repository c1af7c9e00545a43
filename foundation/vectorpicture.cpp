/*
 * Turns the flat float array of an OpenGL feedback pass into a TVMObjects picture. A walker moves
 * one cursor, i_, over the values, and each step consumes one record or a single unknown value.
 * Lines and polygons become faces of the current face object, while pass-through markers set the
 * pen state, begin another object or announce a label. A label takes its point and numbers from
 * the records right after its marker, so the order in which the values were emitted carries
 * meaning.
 */
#include "foundation/vectorpicture.h"

#include "foundation/codepage.h"
#include "foundation/numtext.h"
#include "foundation/vectordrawing.h"

#include <cmath>

namespace kastro {

namespace {

constexpr int kPassThrough = 0x0700, kPoint = 0x0701, kLine = 0x0702, kPolygon = 0x0703, kLineReset = 0x0707;

// Borrows the buffer and the label texts without copying them, so both must outlive the walker.
class FeedbackWalker {
public:
    // A null buffer counts as zero values, so the walk never reads through it.
    FeedbackWalker(int height, int count, const float* buffer, const std::vector<std::string>& labels)
        : height_(static_cast<float>(height)), count_(buffer ? count : 0), buffer_(buffer), labels_(labels)
    {
    }

    std::unique_ptr<TVMObjects> Walk()
    {
        auto picture = std::make_unique<TVMObjects>();
        picture->scale = 2;
        picture_ = picture.get();
        object_ = &picture_->NewFaceObject();
        // Two values must remain, because Step reads the one after the token for markers and
        // polygons before any length check. With a count of -1 or 1 the loop never starts and the
        // picture holds just its first face object.
        while (i_ < count_ - 1 && Step()) {
        }
        return picture;
    }

private:
    // Tokens arrive as floats, so they are rounded to the nearest integer before being compared.
    int Token(int at) const { return static_cast<int>(std::lround(buffer_[at])); }
    // Whether `n` values follow the one at i_.
    bool Has(long long n) const { return i_ + n < count_; }

    Vec4f Vertex(int at, float depthScale) const
    {
        // Flips y from OpenGL's bottom-up window to a top-down one: with height 600, y 100 becomes
        // 500.
        return {buffer_[at], height_ - buffer_[at + 1], buffer_[at + 2] * depthScale, 1.0f};
    }

    // One record; false when it would run past the values reported.
    bool Step()
    {
        switch (Token(i_)) {
        case kPassThrough: {
            const int marker = Token(i_ + 1);
            i_ += 2;
            Marker(marker);
            return true;
        }
        case kPoint:
            if (!Has(3))
                return false;
            // A point without a label marker before it is skipped whole and makes no face.
            i_ += 4;
            return true;
        case kLine:
        case kLineReset: {
            if (!Has(6))
                return false;
            TVMFface& face = object_->NewFace(2);
            face.Vertices[0] = Vertex(i_ + 1, 1);
            face.Vertices[1] = Vertex(i_ + 4, 1);
            i_ += 7;
            return true;
        }
        case kPolygon: {
            const long long n = std::lround(buffer_[i_ + 1]);
            // The vertex count comes from the data, so it is bounded before it sizes a face. A
            // triangle takes 2 + 3 * 3 = 11 values, hence ten must follow the token.
            if (n < 0 || n > count_ || !Has(1 + 3 * n))
                return false;
            TVMFface& face = object_->NewFace(static_cast<int>(n));
            for (int v = 0; v < n; ++v)
                face.Vertices[v] = Vertex(i_ + 2 + 3 * v, 100);
            i_ += 2 + 3 * static_cast<int>(n);
            return true;
        }
        default:
            // Steps over one unknown value, so the walk picks up again at the next value that
            // matches a token.
            ++i_;
            return true;
        }
    }

    void Marker(int marker)
    {
        if (marker == kMarkNewObject) {
            // An object that is still empty is reused, so repeated markers leave no empty objects
            // behind; the pen state is reset either way.
            if (object_->Count() > 0)
                object_ = &picture_->NewFaceObject();
            CurLntype = 0;
            CurLnwidth = 1;
            CurLncolor = 0;
        } else if (marker == kMarkSolidLine || marker == kMarkDashedLine) {
            CurLntype = marker - kMarkSolidLine;
        } else if (marker >= kMarkLineWidth1 && marker <= kMarkLineWidth1 + 4) {
            // Marker 7, for example, gives width 7 - 5 + 1 = 3.
            CurLnwidth = marker - kMarkLineWidth1 + 1;
        } else if (marker >= kMarkBlack && marker <= kMarkSilver) {
            static const std::uint32_t colours[] = {0x000000, 0x808080, 0xC0C0C0};
            CurLncolor = colours[marker - kMarkBlack];
        } else if (marker == kMarkValueLabel || (marker >= kMarkLengthLabel && marker <= kMarkTextLabel)) {
            Label(marker);
        }
    }

    // A pass-through value at i_, consumed; false when none follows.
    bool PassThroughValue(float& value)
    {
        if (!(i_ < count_ - 1) || Token(i_) != kPassThrough)
            return false;
        value = buffer_[i_ + 1];
        i_ += 2;
        return true;
    }

    void Label(int marker)
    {
        // If no complete point follows, nothing is consumed and Step handles the next record as
        // usual.
        if (!Has(3) || Token(i_) != kPoint)
            return;
        TVMFface& face = object_->NewFace(1);
        face.Vertices[0] = Vertex(i_ + 1, 1);
        i_ += 4;
        float value = 0;
        // The face is already in the picture here, so a label without a value stays as a bare
        // point.
        if (!PassThroughValue(value))
            return;
        switch (marker) {
        case kMarkValueLabel:
            face.Value = value;
            break;
        case kMarkLengthLabel:
        case kMarkRadiusLabel:
            face.SetText((marker == kMarkLengthLabel ? "L=" : "R=") + FloatToText(value));
            face.Value = value;
            break;
        case kMarkDegreeLabel:
            face.SetText(Cp1250ToUtf8("\xBA"));
            // The value arrives in tenths: 450 is stored as 45.
            face.Value = value / 10;
            break;
        case kMarkDiameterLabel: {
            float second = 0;
            // The second number is optional. With 20 and 30 the text ends in "20/30" and Value is
            // 0; with one number the text is just the sign and Value carries the number.
            if (PassThroughValue(second)) {
                face.SetText(Cp1250ToUtf8("\xF8") + std::to_string(std::lround(value)) + "/" +
                             std::to_string(std::lround(second)));
                face.Value = 0;
            } else {
                face.SetText(Cp1250ToUtf8("\xF8"));
                face.Value = value;
            }
            break;
        }
        case kMarkTextLabel: {
            const long long index = std::lround(value);
            // An index outside the list leaves the face without text.
            if (index >= 0 && index < static_cast<long long>(labels_.size()))
                face.SetText(labels_[index]);
            break;
        }
        default:
            break;
        }
    }

    float height_;
    int count_;
    const float* buffer_;
    const std::vector<std::string>& labels_;
    TVMObjects* picture_ = nullptr;
    TVMFFaceList* object_ = nullptr;
    int i_ = 0;
};

} // namespace

std::unique_ptr<TVMObjects> BuildVectorPicture(int /*width*/, int height, int count, const float* buffer,
                                               const std::vector<std::string>& labelTexts)
{
    return FeedbackWalker(height, count, buffer, labelTexts).Walk();
}

} // namespace kastro
