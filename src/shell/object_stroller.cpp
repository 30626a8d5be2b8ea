/*
 * The last ObjectStroller to wake is the one Instance gives.
 */
#include "shell/object_stroller.h"

namespace zellory {

zel::Handle<ObjectStroller> ObjectStroller::Instance;

void ObjectStroller::Awake() { Instance = this; }

}  // namespace zellory
