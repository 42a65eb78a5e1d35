// A model state whose language model is ready, for the views that offer what needs it.
#pragma once

#include "engine/ModelState.h"

namespace quillmore::testing {

class ReadyModel : public ModelState {
public:
    ReadyModel() {
        setModelFile(true);
        setEngineStatus("ready");
    }
};

}  // namespace quillmore::testing
