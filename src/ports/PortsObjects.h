#pragma once
// The port layer's object for the whole run: the descriptor of each port kind.
namespace core {
class AppContext;
}

namespace ports {

// Makes the default ports unless the context holds them.
void MakePortsObjects(core::AppContext& context);

}  // namespace ports
