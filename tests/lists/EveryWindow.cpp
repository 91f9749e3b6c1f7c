#include "EveryWindow.h"

#include "charts/FrmPrintKeyPages.h"
#include "charts/FrmPrintPinning.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/FrmPinningChart.h"
#include "keysystem/FrmPinningChartIC.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmHistoryGrid.h"
#include "keyusers/FrmKeyUsers.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "lists/FrmKeysbyDepartment.h"
#include "lists/FrmKeysbyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "lists/FrmUKDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "maps/FrmMap.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmDrive.h"
#include "shell/FrmExit.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLicense.h"
#include "shell/FrmLogoff.h"
#include "shell/FrmLogon.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmOpenFile.h"
#include "shell/FrmPermissions.h"

const std::vector<WindowCase>& everyWindow()
{
    static const std::vector<WindowCase> windows{
        WindowCase{"First", []() -> forms::Form& { return frmFirst(); }},
        WindowCase{"CompanyInfo", []() -> forms::Form& { return frmCompanyInfo(); }},
        WindowCase{"Logon", []() -> forms::Form& { return frmLogon(); }},
        WindowCase{"Logoff", []() -> forms::Form& { return frmLogoff(); }},
        WindowCase{"OpenFile", []() -> forms::Form& { return frmOpenFile(); }},
        WindowCase{"Permissions", []() -> forms::Form& { return frmPermissions(); }},
        WindowCase{"Departments", []() -> forms::Form& { return frmDepartments(); }},
        WindowCase{"Network", []() -> forms::Form& { return frmNetwork(); }},
        WindowCase{"Drive", []() -> forms::Form& { return frmDrive(); }},
        WindowCase{"Exit", []() -> forms::Form& { return frmExit(); }},
        WindowCase{"About", []() -> forms::Form& { return frmAbout(); }},
        WindowCase{"License", []() -> forms::Form& { return frmLicense(); }},
        WindowCase{"CreateFile", []() -> forms::Form& { return frmCreateFile(); }},
        WindowCase{"Manufacturer", []() -> forms::Form& { return frmManufacturer(); }},
        WindowCase{"PinningChart", []() -> forms::Form& { return frmPinningChart(); }},
        WindowCase{"PinningChartIC", []() -> forms::Form& { return frmPinningChartIC(); }},
        WindowCase{"Main", []() -> forms::Form& { return frmMain(); }},
        WindowCase{"Doors", []() -> forms::Form& { return frmDoors(); }},
        WindowCase{"EditHardware", []() -> forms::Form& { return frmEditHardware(); }},
        WindowCase{"CrossKeyed", []() -> forms::Form& { return frmCrossKeyed(); }},
        WindowCase{"CrossKeyedIC", []() -> forms::Form& { return frmCrossKeyedIC(); }},
        WindowCase{"KeyUsers", []() -> forms::Form& { return frmKeyUsers(); }},
        WindowCase{"FindKey", []() -> forms::Form& { return frmFindKey(); }},
        WindowCase{"ReturnedKeys", []() -> forms::Form& { return frmDBReturnKey(); }},
        WindowCase{"LostKeys", []() -> forms::Form& { return frmDBLostKeys(); }},
        WindowCase{"PrintPinning", []() -> forms::Form& { return frmPrintPinning(); }},
        WindowCase{"PrintKeyPages", []() -> forms::Form& { return frmPrintKeyPages(); }},
        WindowCase{"Map", []() -> forms::Form& { return frmMap(); }},
        WindowCase{"MapLegend", []() -> forms::Form& { return frmMapLegend(); }},
        WindowCase{"MapFiles", []() -> forms::Form& { return frmMapFiles(); }},
        WindowCase{"DoorsList", []() -> forms::Form& { return frmDoorsList(); }},
        WindowCase{"UKDoorsList", []() -> forms::Form& { return frmUKDoorsList(); }},
        WindowCase{"DoorsDepList", []() -> forms::Form& { return frmDoorsDepList(); }},
        WindowCase{"KeysbyUsers", []() -> forms::Form& { return frmKeysbyUsers(); }},
        WindowCase{"KeysbyDepartment", []() -> forms::Form& { return frmKeysbyDepartment(); }},
        WindowCase{"PrintHardware", []() -> forms::Form& { return frmPrintHardware(); }}};
    return windows;
}
