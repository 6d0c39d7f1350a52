#pragma once
// The device stack on the simulated mouse that the window benchmarks run on; nothing (and
// the benchmark skipped) when it cannot be made.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "device/device_stack.h"

namespace orvane::bench {

inline std::unique_ptr<DeviceStack> SimulatedStack(benchmark::State& state) {
  DeviceStackOptions options;
  options.simulate = true;
  std::string error;
  DeviceStack::Failure failure;
  auto stack = DeviceStack::Create(options, error, failure);
  if (!stack) state.SkipWithError(error.c_str());
  return stack;
}

}  // namespace orvane::bench
