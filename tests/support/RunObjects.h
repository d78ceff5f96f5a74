#pragma once
// The run objects of every library a test, benchmark or fuzz program links,
// bottom-up: CMake writes MakeRunObjects for each such program
// (nv_add_run_objects), so a program's context holds what its libraries'
// start-up would have made.
namespace core {
class AppContext;
}

namespace testenv {

void MakeRunObjects(core::AppContext& context);

}  // namespace testenv
