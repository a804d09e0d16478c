#pragma once
#include "../core/Core.h"
#include "MSelectionList.h"

// A selection list holds its items as the scene's selection does: in order, each once.
struct MSelectionList::Impl : vrqhost::SelectionItems {};
