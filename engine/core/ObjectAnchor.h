#pragma once
// The shared record through which weak handles to an engine object (Ref, a delegate bound to it) see whether
// it is still alive: it points back at its object and is cleared when the object is destroyed.

namespace engine {

class Object;

struct ObjectAnchor {
    Object* object = nullptr;
};

}  // namespace engine
