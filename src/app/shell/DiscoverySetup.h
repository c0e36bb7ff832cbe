#pragma once

class TFindForm;
class TMainForm;

// Puts the Device Discovery window into the main window and wires it: device
// windows open as children, activating it re-enumerates the cradles.
TFindForm *CreateDiscoveryWindow(TMainForm &mainForm);
