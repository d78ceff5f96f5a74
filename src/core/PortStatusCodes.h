#pragma once
// The status codes the port callbacks report to the companion command library
// for a port open or close.
namespace core {

inline constexpr int kOpenStatusNone = 0, kOpenStatusOpened = 1, kOpenStatusFailed = 2, kOpenStatusAlready = 3;
inline constexpr int kCloseStatusNone = 0, kCloseStatusClosed = 1, kCloseStatusFailed = 2, kCloseStatusNotOpen = 3;

}  // namespace core
