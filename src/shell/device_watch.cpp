/*
 * Each tick reads the HID interface count in five pairs of readings. When the count differs from
 * the last one and at least two pairs agreed, a drop is handled as a removal and a rise as an
 * arrival. A removal keeps an open mouse whose interface is still there; otherwise it clears the
 * session's device state. An arrival waits first, then opens the first search id that opens and
 * reads its device info. Each tick ends by naming an access problem, at most once.
 */
#include "shell/device_watch.h"

namespace orvane {

DeviceWatch::Sample DeviceWatch::SampleHidPopulation() {
  HidTransport& transport = session_.Transport();
  Sample sample;
  // Only the last pair's first reading is returned; the other pairs only add to the agreement
  // count.
  for (int pair = 0; pair < kSamplePairs; ++pair) {
    const int first = transport.CountHidInterfaces();
    const int second = transport.CountHidInterfaces();
    if (first == second) ++sample.agreeingPairs;
    sample.count = first;  // the fifth pair's first count is the sample
  }
  return sample;
}

void DeviceWatch::DeviceRemoved() {
  HidTransport& transport = session_.Transport();
  // Another HID device may have gone; a mouse whose interface is still there stays open.
  if (transport.DeviceOpen() && transport.OpenInterfacePresent()) return;
  session_.ClearDeviceState();
  transport.ForgetDevice();
}

void DeviceWatch::DeviceAdded() {
  // Calls pump_.Wait 21 times for 100 ms each, about 2.1 s, before opening the new device.
  for (int round = 0; round < kSettleRounds; ++round) pump_.Wait(kSettleStepMs);
  HidTransport& transport = session_.Transport();
  if (transport.IsShutDown()) return;  // the window was closed during the wait
  // Ids are tried in order. The first that opens reads its info and ends the search, and each
  // failed open clears the device state before the next id is tried.
  for (const UsbIds& ids : session_.SearchIds()) {
    if (ids.IsZero()) continue;
    std::uint16_t version = 256;
    if (transport.OpenDevice(ids.vendorId, ids.productId, version)) {
      session_.ReadDevInfo();
      return;
    }
    session_.ClearDeviceState();
  }
}

void DeviceWatch::TellAccessProblemOnce() {
  if (accessProblemTold_ || session_.Transport().DeviceOpen()) return;
  const std::string why = session_.AccessProblem();
  // An empty text leaves the flag unset, so later ticks ask again.
  if (why.empty()) return;
  accessProblemTold_ = true;
  session_.Screens().ShowText(why);
}

void DeviceWatch::DevTimerTimer() {
  if (watchBusy_ || session_.Transport().IsShutDown()) return;
  // Set before sampling and cleared only at the end, so a tick arriving during DeviceAdded's wait
  // returns at once.
  watchBusy_ = true;
  const Sample sample = SampleHidPopulation();
  // Example: last count 3, sample 4 with 3 agreeing pairs gives DeviceAdded, then 4 is kept. With
  // only 1 agreeing pair nothing changes and the next tick samples again.
  if (sample.count != lastHidCount_ && sample.agreeingPairs >= 2) {
    if (sample.count < lastHidCount_)
      DeviceRemoved();
    else
      DeviceAdded();
    lastHidCount_ = sample.count;
  }
  TellAccessProblemOnce();
  watchBusy_ = false;
}

}  // namespace orvane
