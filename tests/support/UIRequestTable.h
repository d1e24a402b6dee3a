// Every request code the core may send to the main window (UICodes.h), and whether the main
// window answers it yet. The main window's own test drives it with each code against this table,
// and TFakeUI, the stand-in window of the other tests, refuses codes that are not in it.
#pragma once

#include <string_view>

#include "foundation/UICodes.h"

namespace homara {

enum class TRequestState {
  Answered,     // the main window handles the code
  NotBuiltYet,  // its subject does not exist yet; the main window ignores the code
};

struct TRequestRow {
  int Code;
  std::string_view Name;  // the constant's name in UICodes.h
  TRequestState State;
};

#define HOMARA_REQUEST(code, state) \
  TRequestRow { code, #code, TRequestState::state }

inline constexpr TRequestRow kRequestTable[] = {
    HOMARA_REQUEST(kRequestEnumCommands, Answered),
    HOMARA_REQUEST(kRequestHiddenList, Answered),
    HOMARA_REQUEST(kRequestSavedViews, Answered),
    HOMARA_REQUEST(kRequestColourRgb, Answered),
    HOMARA_REQUEST(kRequestColourRgba, Answered),
    HOMARA_REQUEST(kRequestColourPickerRgb, NotBuiltYet),
    HOMARA_REQUEST(kRequestColourPickerRgba, NotBuiltYet),
    HOMARA_REQUEST(kRequestTextureExplorer, NotBuiltYet),
    HOMARA_REQUEST(kRequestModelExplorer, NotBuiltYet),
    HOMARA_REQUEST(kRequestExportSize, NotBuiltYet),
    HOMARA_REQUEST(kRequestLinePattern, Answered),
    HOMARA_REQUEST(kRequestQuickCommand, Answered),
    HOMARA_REQUEST(kRequestShowObject, Answered),
    HOMARA_REQUEST(kRequestToggleHidden, Answered),
    HOMARA_REQUEST(kRequestUnlistHidden, Answered),
    HOMARA_REQUEST(kRequestListHidden, Answered),
    HOMARA_REQUEST(kRequestSceneVertices, Answered),
    HOMARA_REQUEST(kRequestRemapKey, NotBuiltYet),
    HOMARA_REQUEST(kRequestTextureUsed, NotBuiltYet),
    HOMARA_REQUEST(kRequestTextureVisible, NotBuiltYet),
    HOMARA_REQUEST(kRequestModelUsed, NotBuiltYet),
    HOMARA_REQUEST(kRequestModelVisible, NotBuiltYet),
    HOMARA_REQUEST(kRequestCamera, Answered),
    HOMARA_REQUEST(kRequestFacingDirection, NotBuiltYet),
    HOMARA_REQUEST(kRequestEyePosition, Answered),
    HOMARA_REQUEST(kRequestDragState, NotBuiltYet),
    HOMARA_REQUEST(kRequestTextureColour, NotBuiltYet),
    HOMARA_REQUEST(kRequestModelAssembly, NotBuiltYet),
    HOMARA_REQUEST(kRequestFormIdle, Answered),
    HOMARA_REQUEST(kRequestLinesContainer, Answered),
    HOMARA_REQUEST(kRequestTexturedFaces, NotBuiltYet),
    HOMARA_REQUEST(kRequestAnyTextured, NotBuiltYet),
    HOMARA_REQUEST(kRequestComponentList, NotBuiltYet),
    HOMARA_REQUEST(kRequestSwitchModel, NotBuiltYet),
    HOMARA_REQUEST(kRequestHasComponents, NotBuiltYet),
    HOMARA_REQUEST(kRequestNoteText, Answered),
    HOMARA_REQUEST(kRequestBeginLongOperation, Answered),
    HOMARA_REQUEST(kRequestOpenDropped, Answered),
    HOMARA_REQUEST(kRequestProgress, Answered),
    HOMARA_REQUEST(kRequestEndLongOperation, Answered),
    HOMARA_REQUEST(kRequestOpen3dsName, NotBuiltYet),
    HOMARA_REQUEST(kRequestOpenImageName, NotBuiltYet),
    HOMARA_REQUEST(kRequestSaveEmfName, NotBuiltYet),
    HOMARA_REQUEST(kRequestDiagnosticStamp, Answered),
    HOMARA_REQUEST(kRequestAboutPicture, NotBuiltYet),
    HOMARA_REQUEST(kRequestSaveModelName, NotBuiltYet),
    HOMARA_REQUEST(kRequestApplyOptions, Answered),
    HOMARA_REQUEST(kRequestShowOkButton, Answered),
    HOMARA_REQUEST(kRequestToolWindowPlace, Answered),
    HOMARA_REQUEST(kRequestViewportOrigin, Answered),
    HOMARA_REQUEST(kRequestSetPickerColour, NotBuiltYet),
    HOMARA_REQUEST(kRequestExplorerDragMode, NotBuiltYet),
    HOMARA_REQUEST(kRequestMakeCurrentResource, NotBuiltYet),
    HOMARA_REQUEST(kRequestOpenModelNames, NotBuiltYet),
    HOMARA_REQUEST(kRequestScrollModelExplorer, NotBuiltYet),
    HOMARA_REQUEST(kRequestReplaceModelName, NotBuiltYet),
    HOMARA_REQUEST(kRequestOpenImageNames, NotBuiltYet),
    HOMARA_REQUEST(kRequestReplaceImageName, NotBuiltYet),
    HOMARA_REQUEST(kRequestStatusText, Answered),
    HOMARA_REQUEST(kRequestTextureChanged, NotBuiltYet),
    HOMARA_REQUEST(kRequestScrollTextureExplorer, NotBuiltYet),
    HOMARA_REQUEST(kRequestContainers, NotBuiltYet),
    HOMARA_REQUEST(kRequestRefreshSolids, NotBuiltYet),
    HOMARA_REQUEST(kRequestSetHiddenList, Answered),
    HOMARA_REQUEST(kRequestAddSavedView, Answered),
    HOMARA_REQUEST(kRequestWizardRunning, Answered),
    HOMARA_REQUEST(kRequestWizardValue, NotBuiltYet),
    HOMARA_REQUEST(kRequestWizardObject, NotBuiltYet),
    HOMARA_REQUEST(kRequestWizardPicture, NotBuiltYet),
    HOMARA_REQUEST(kRequestCoverPicture, Answered),
    HOMARA_REQUEST(kRequestListImage, NotBuiltYet),
    HOMARA_REQUEST(kRequestSignature, Answered),
};

#undef HOMARA_REQUEST

// The row of a code; null when the code is not one the main window knows.
inline const TRequestRow* FindRequestRow(int code) {
  for (const TRequestRow& row : kRequestTable)
    if (row.Code == code) return &row;
  return nullptr;
}

}  // namespace homara
