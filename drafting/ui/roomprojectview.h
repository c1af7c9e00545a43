#pragma once
// The room project of a project window as the window sees it: three 2D views of the
// room's walls, each in a host panel of the window.

#include <vector>

class QWidget;

namespace kastro {

class TElement;
class TElementHolder;
class TscenaGL;

class IRoomProject {
public:
    virtual ~IRoomProject() = default;
    // The elements the views show, and the scene whose room they draw.
    virtual void SetElementList(const std::vector<TElement*>* list) = 0;
    virtual void SetScena(TscenaGL* scene) = 0;
    // The project whose drawing planes the views bind to their view setups.
    virtual void SetPlaneOwner(TElementHolder* holder) = 0;
    // Makes a render surface in each of the three host panels.
    virtual void Initialize(QWidget* owner, QWidget* first, QWidget* second, QWidget* third) = 0;
    // Makes missing drawing planes and binds planes and room outlines again after a
    // project was read.
    virtual void ReinitializeAfterLoad() = 0;
};

} // namespace kastro
