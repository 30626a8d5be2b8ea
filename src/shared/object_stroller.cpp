/*
 * Publishes the registry as it is created; a later one replaces it.
 */
#include "shared/object_stroller.h"

#include "engine/object.h"

namespace zellory {

zel::Handle<ObjectStroller> ObjectStroller::Instance;

void ObjectStroller::Awake() { Instance = this; }

}  // namespace zellory
