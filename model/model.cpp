/*
 * Destroys the model and constructs a new one in the same storage, so references to the Model
 * object itself stay usable.
 */
#include "model/model.hpp"

#include <memory>

namespace kerop {

void reset_model(Model& model) {
    std::destroy_at(&model);
    std::construct_at(&model);
}

}  // namespace kerop
