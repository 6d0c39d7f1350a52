#pragma once
// The open mouse and the image the tool holds of it: identifying a freshly opened mouse,
// the full read, the fresh search after a restart, and forgetting a mouse that went away.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "device/device_link.h"
#include "device/screen_host.h"
#include "image/detached_edits.h"
#include "image/device_types.h"
#include "image/factory_images.h"
#include "image/image_state.h"
#include "image/section_repairs.h"

namespace orvane {

struct SessionConfig {
  StartupIds startup;  // from the default header
  // The second accepted customer id pair ([org] Rev_Manu_ID, Rev_Pro_ID).
  int layoutExpectedVendor = -1;
  int layoutExpectedProduct = -1;
  UsbIds factoryIds;  // what a vendor section repair writes at 0..3
  // `--device VID:PID`: searched instead of the candidate ids.
  std::optional<UsbIds> deviceOverride;
};

// How the identification of an opened mouse ended.
enum class IdentifyResult {
  kNotSent,        // the device information command could not be sent
  kReplyRejected,  // bad status or marker: stopped without a message
  kUnknownType,    // a type byte that names no known controller
  kTypeMismatch,   // the mouse does not fit the default image: message and default display
  kQL840Refused,   // a QL840 whose bytes 4 and 5 are not 0 and 26
  kIdsRejected,    // customer ids match neither accepted pair: message, image not read
  kAccepted,       // accepted and read in full
};

struct DeviceInfoReply {
  std::uint8_t status = 0xFF, marker = 0xFF, type = 0xFF;
  std::uint8_t byte4 = 0xFF, byte5 = 0xFF;
};

class MouseSession {
 public:
  MouseSession(DeviceLink& link, ScreenHost& screens, SessionConfig config);
  ~MouseSession();
  MouseSession(const MouseSession&) = delete;
  MouseSession& operator=(const MouseSession&) = delete;

  DeviceLink& Link() { return link_; }
  ScreenHost& Screens() { return screens_; }
  HidTransport& Transport() { return link_.Transport(); }
  ImageState& State() { return state_; }
  const ImageState& State() const { return state_; }
  const SessionConfig& Config() const { return config_; }

  DeviceType DefaultICType() const { return config_.startup.DefaultICType; }
  DeviceType DeviceICType() const { return deviceICType_; }
  void SetDeviceICType(DeviceType type) { deviceICType_ = type; }
  // The controller type the mouse reported when it was identified (I2C or QL840). It stays
  // when the full read turns DeviceICType to I2C: what lies where in the mouse's own image
  // (its info block at 290 or at 340) follows the controller.
  DeviceType IdentifiedICType() const { return identifiedICType_; }
  LedType LEDType() const { return ledType_; }
  void SetLEDType(LedType type) { ledType_ = type; }
  int PackageEntry() const { return packageEntry_; }
  // A lighting type chosen on the engineer page: the LED package follows the type.
  void ForceLedType(LedType type);
  bool Refreshing() const { return refreshing_; }
  void SetRefreshing(bool on);

  // Nothing is filling the screens and no transfer is under way: the moment for work that
  // talks to the mouse on its own (the live status refreshes). The observer hears each time
  // the session becomes quiet.
  bool Quiet() const { return !refreshing_ && !link_.TransferInProgress(); }
  void SetQuietObserver(std::function<void()> observer) { quietObserver_ = std::move(observer); }

  // The ids searched for, in order (the override, when given, replaces them).
  std::array<UsbIds, 2> SearchIds() const;
  // Why a mouse that is there cannot be opened (see HidTransport::AccessProblem); empty when
  // none of the searched ids has such an interface.
  std::string AccessProblem();
  RepairContext Repairs() const;

  // Right after OpenDevice: device information, the customer ids, and the full read when
  // the mouse is accepted.
  IdentifyResult ReadDevInfo();
  const DeviceInfoReply& LastDeviceInfo() const { return lastInfo_; }
  IdentifyResult LastIdentifyResult() const { return lastIdentify_; }
  std::array<std::uint8_t, 2> LastCustomerIds() const { return lastCustomerIds_; }

  // The full read of the 2048-byte image, distribution and screen filling. A read whose
  // command could not be sent leaves the image and the screens as they were; a read that
  // lost replies is shown as read (the lost bytes as 0xFF) and, with `reportLoss`, told.
  // True when the command was sent.
  bool Btn_Read(bool reportLoss = true);
  // How the last full read went.
  const ReadResult& LastFullRead() const { return lastFullRead_; }

  // A fresh search: forgets the mouse, opens it by the search ids and identifies it.
  // True when a mouse was opened.
  bool ReFindDev();
  // The restart that ends every whole-image write: waits, restart command, fresh search.
  // When no full read follows, the screens are released and the device watch resumes.
  void RestartAndRefind();
  // Ends a long operation that does not end in a full read: the busy window goes, the
  // screens take input again and the device watch resumes.
  void ReleaseScreens();
  int FullReadCount() const { return fullReads_; }
  // Clears what belongs to the mouse after it is gone (types, the screens' lists).
  void ClearDeviceState();

  // Takes DataBuf into the mirrors (with checks) and rebuilds the device macro list.
  RepairReport Distribute();
  void FillScreens();
  const RepairReport& LastRepairs() const { return lastRepairs_; }

  // The default image shown while no mouse is read: factory image 1 for I2C and QL840.
  void InitNoDevice();
  // Settings changed since the mouse went (or since none was found) that the next complete
  // full read sends to the mouse that comes.
  bool KeepingDetachedEdits() const { return detached_.Active(); }

 private:
  IdentifyResult AcceptType(DeviceType type);
  IdentifyResult Identify();
  void NotifyIfQuiet();

  DeviceLink& link_;
  ScreenHost& screens_;
  SessionConfig config_;
  ImageState state_;
  DeviceType deviceICType_ = DeviceType::kNone;
  DeviceType identifiedICType_ = DeviceType::kNone;
  LedType ledType_ = LedType::kNone;
  int packageEntry_ = -1;
  bool refreshing_ = false;
  DeviceInfoReply lastInfo_;
  IdentifyResult lastIdentify_ = IdentifyResult::kNotSent;
  std::array<std::uint8_t, 2> lastCustomerIds_{0xFF, 0xFF};
  RepairReport lastRepairs_;
  int fullReads_ = 0;
  ReadResult lastFullRead_;
  std::function<void()> quietObserver_;
  DetachedEdits detached_;
};

// What the user is told when a full read lost replies or could not start.
std::string FullReadProblem(const ReadResult& read);
// What the user is told when settings changed without a mouse could not be given to it.
std::string DetachedEditsProblem(bool readComplete);

}  // namespace orvane
