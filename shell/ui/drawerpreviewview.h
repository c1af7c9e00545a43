#pragma once
// The drawer wizard's preview drawn by the element browser's preview view.

#include <memory>

class QWidget;

namespace kastro {

class IDrawerPreview;

// A preview whose panel is a child of parent.
std::unique_ptr<IDrawerPreview> MakeDrawerPreviewView(QWidget* parent);

} // namespace kastro
