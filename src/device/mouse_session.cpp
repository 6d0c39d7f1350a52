#include "device/mouse_session.h"

#include <algorithm>

#include "image/distribute.h"

namespace orvane {

namespace {
constexpr std::uint8_t kMarker = 0x5A;
constexpr std::uint8_t kTypeByteQL840 = 0x40;
constexpr std::uint8_t kTypeByteI2C = 0xC0;
constexpr std::uint8_t kAcceptedStatus[] = {0, 128, 129, 130};
constexpr std::uint16_t kPresetVersion = 256;
}  // namespace

MouseSession::MouseSession(DeviceLink& link, ScreenHost& screens, SessionConfig config)
    : link_(link), screens_(screens), config_(config) {
  link_.SetIdleObserver([this] { NotifyIfQuiet(); });
}

MouseSession::~MouseSession() { link_.SetIdleObserver(nullptr); }

void MouseSession::SetRefreshing(bool on) {
  refreshing_ = on;
  if (!on) NotifyIfQuiet();
}

void MouseSession::NotifyIfQuiet() {
  if (quietObserver_ && Quiet()) quietObserver_();
}

std::string FullReadProblem(const ReadResult& read) {
  if (!read.sent)
    return "The mouse did not take the read command, so its settings were not read. "
           "Unplug the mouse and plug it in again.";
  if (read.Complete()) return {};
  return "The mouse did not answer " + std::to_string(read.FailedReplies()) + " of the " +
         std::to_string(read.replies) +
         " replies of the read: those bytes read as FF, and the settings shown may be wrong. "
         "Unplug the mouse and plug it in again to read it afresh.";
}

std::string DetachedEditsProblem(bool readComplete) {
  return std::string("The settings changed while no mouse was attached were not sent to it: ") +
         (readComplete ? "it did not take them." : "it could not be read in full.") +
         " Change them again now that the mouse is here.";
}

std::array<UsbIds, 2> MouseSession::SearchIds() const {
  if (config_.deviceOverride) return {*config_.deviceOverride, UsbIds{}};
  return config_.startup.CandidateIds;
}

std::string MouseSession::AccessProblem() {
  for (const UsbIds& ids : SearchIds()) {
    if (ids.IsZero()) continue;
    if (std::string why = link_.Transport().AccessProblem(ids); !why.empty()) return why;
  }
  return {};
}

RepairContext MouseSession::Repairs() const {
  return {deviceICType_, ledType_, packageEntry_, config_.factoryIds.vendorId,
          config_.factoryIds.productId};
}

IdentifyResult MouseSession::AcceptType(DeviceType type) {
  deviceICType_ = type;
  identifiedICType_ = type;
  const DeviceType image = DefaultICType();
  const bool fits = type == DeviceType::kQL840
                        ? !(image == DeviceType::kI2C || image == DeviceType::kFlash)
                        : !(image == DeviceType::kFlash || image == DeviceType::kQL840);
  if (fits) return IdentifyResult::kAccepted;
  screens_.ShowMessage(message::kFileTypeError);
  screens_.ShowNoDeviceDisplay();
  return IdentifyResult::kTypeMismatch;
}

IdentifyResult MouseSession::ReadDevInfo() {
  lastIdentify_ = Identify();
  return lastIdentify_;
}

IdentifyResult MouseSession::Identify() {
  HidTransport& transport = link_.Transport();
  lastInfo_ = {};
  identifiedICType_ = DeviceType::kNone;
  if (!transport.SendCommand(command::kDeviceInfo, 0, 0, 0, 0)) return IdentifyResult::kNotSent;
  transport.ReadReply();
  const auto reply = transport.ReplyData();
  lastInfo_ = {reply[0], reply[1], reply[2], reply[4], reply[5]};
  const bool statusOk =
      std::find(std::begin(kAcceptedStatus), std::end(kAcceptedStatus), reply[0]) !=
      std::end(kAcceptedStatus);
  if (!statusOk || reply[1] != kMarker) return IdentifyResult::kReplyRejected;

  std::array<std::uint8_t, image::kInfoBlock.size> info;
  if (reply[2] == kTypeByteQL840) {
    if (AcceptType(DeviceType::kQL840) != IdentifyResult::kAccepted)
      return IdentifyResult::kTypeMismatch;
    if (reply[4] != 0 || reply[5] != 26) return IdentifyResult::kQL840Refused;
    link_.ReadBlock(image::kInfoBlockQL840, info);
  } else if (reply[2] == kTypeByteI2C) {
    if (AcceptType(DeviceType::kI2C) != IdentifyResult::kAccepted)
      return IdentifyResult::kTypeMismatch;
    link_.ReadBlock(image::kInfoBlock.first, info);
  } else {
    return IdentifyResult::kUnknownType;
  }

  lastCustomerIds_ = {info[0], info[1]};
  screens_.ShowCustomerIds(info[0], info[1]);
  const StartupIds& s = config_.startup;
  const bool defaultPair = info[0] == s.expectedVendor && info[1] == s.expectedProduct;
  const bool layoutPair = info[0] == config_.layoutExpectedVendor &&
                          info[1] == config_.layoutExpectedProduct;
  if (defaultPair || layoutPair) {
    Btn_Read();
    return IdentifyResult::kAccepted;
  }
  screens_.SetDevTimerEnabled(false);
  screens_.ShowPlainMessage(message::kCustomerIdError);
  screens_.SetDevTimerEnabled(true);
  return IdentifyResult::kIdsRejected;
}

RepairReport MouseSession::Distribute() {
  lastRepairs_ = DistributeImage(state_, Repairs());
  screens_.RebuildDeviceMacroList();  // the macro mirror was just replaced
  return lastRepairs_;
}

void MouseSession::FillScreens() {
  screens_.FillScreens();
  // What the filled screens now show, and what the next repairs depend on: the lighting
  // type, and the LED package, which the screens force by that type.
  ledType_ = LedTypeFromImage(deviceICType_, state_.ImageMirror[image::kLedModeByte], ledType_);
  packageEntry_ = ForcedPackageEntry(ledType_).value_or(PackageEntryFromImage(state_.ImageMirror));
}

void MouseSession::ForceLedType(LedType type) {
  ledType_ = type;
  if (const auto entry = ForcedPackageEntry(type)) packageEntry_ = *entry;
}

bool MouseSession::Btn_Read(bool reportLoss) {
  BusyIndicator& busy = link_.Busy();
  ++fullReads_;
  SetRefreshing(true);
  screens_.SetDevTimerEnabled(false);
  screens_.ShowInputBlockers();
  busy.ShowBusyWindow();
  screens_.RefreshPCMacroList();
  // A QL840 mouse is handled as I2C from here on.
  deviceICType_ = DeviceType::kI2C;
  // What was changed while no mouse was open, taken before the read replaces the image copy.
  const std::vector<ByteEdit> edits = detached_.Changes(state_.ImageMirror);
  lastFullRead_ = link_.ReadBlockBusy(0, state_.DataBuf);
  DetachedEditsSent editsSent;
  bool editsLost = false;
  // A read that never started leaves the image, and what the screens show of it, alone.
  if (lastFullRead_.sent) {
    Distribute();
    detached_.Drop();
    // Edits go onto a complete image only: a section checksum made over lost bytes would
    // spoil the mouse's section.
    if (!edits.empty() && lastFullRead_.Complete())
      editsSent = SendDetachedEdits(link_, state_, edits, HasConfigImage(DefaultICType()));
    editsLost = !edits.empty() && (!lastFullRead_.Complete() || !editsSent.sent);
    screens_.ShowPatchCheck(PatchCheckValue(state_));
    FillScreens();
    screens_.ReadPointerSettings();
    screens_.ShowModePage();
  }
  busy.HideBusyWindow();
  // Told while the device watch still rests, so no tick runs under the message.
  if (reportLoss && !lastFullRead_.Complete()) screens_.ShowText(FullReadProblem(lastFullRead_));
  if (editsLost) screens_.ShowText(DetachedEditsProblem(lastFullRead_.Complete()));
  screens_.SetDevTimerEnabled(true);
  screens_.HideInputBlockers();
  SetRefreshing(false);
  // A report rate chosen without the mouse takes effect only after a restart, as a rate
  // chosen with it does.
  if (editsSent.rateChanged && editsSent.sent) {
    screens_.SetDevTimerEnabled(false);
    RestartAndRefind();
  }
  return lastFullRead_.sent;
}

void MouseSession::RestartAndRefind() {
  const int readsBefore = fullReads_;
  link_.RestartDevice([this] { ReFindDev(); });
  if (fullReads_ != readsBefore) return;
  // The mouse did not come back readable: the full read that normally ends the operation
  // never ran, so release the screens and keep watching for the mouse.
  ReleaseScreens();
}

void MouseSession::ReleaseScreens() {
  link_.Busy().HideBusyWindow();
  screens_.SetDevTimerEnabled(true);
  screens_.HideInputBlockers();
  SetRefreshing(false);
}

bool MouseSession::ReFindDev() {
  link_.Transport().ForgetDevice();
  for (const UsbIds& ids : SearchIds()) {
    if (ids.IsZero()) {
      ClearDeviceState();
      continue;
    }
    std::uint16_t version = kPresetVersion;
    if (link_.Transport().OpenDevice(ids.vendorId, ids.productId, version)) {
      ReadDevInfo();
      return true;
    }
  }
  return false;
}

void MouseSession::ClearDeviceState() {
  // From now on the screens' edits reach no mouse: they are kept for the next one.
  detached_.Begin(state_.ImageMirror);
  screens_.ClearDeviceState();
  deviceICType_ = DeviceType::kNone;
  identifiedICType_ = DeviceType::kNone;
  ledType_ = LedType::kNone;
}

void MouseSession::InitNoDevice() {
  SetRefreshing(true);
  const DefaultImages defaults = LoadDefaultImages(DefaultICType());
  if (HasConfigImage(DefaultICType())) {
    state_.DataBuf = defaults.images[0];
    Distribute();
  }
  FillScreens();
  SetRefreshing(false);
  // The screens now show the default image: edits are counted from it.
  detached_.Drop();
  detached_.Begin(state_.ImageMirror);
}

}  // namespace orvane
