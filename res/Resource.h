#pragma once
// Resource ids of duza.exe (res/duza.rc). The busy animation is the
// resource of type "GIF" named "PROG".
#define IDI_MAINICON 1
#define IDI_PROGRAMS 101
#define IDI_SAVE 102
#define IDI_PREVIEW 103
#define IDI_COPY 104
#define IDI_REFRESH 105
#define IDI_EXIT 106
#define IDI_HELP 107
#define IDI_SEARCH 108
