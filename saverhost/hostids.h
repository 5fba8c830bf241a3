// The numbers of the host's resources, which every program's resource script and the host's code both take
// from here: the host's strings and dialogs, and what each saver's resources must supply under the numbers
// that the host asks for.
#pragma once

// The host's texts (HostTexts), in the string table of every program.
#define PROTECT_KEY_STRING 1000
#define PROFILE_FILE_STRING 1001
#define PASSWORD_SECTION_STRING 1002
#define PASSWORD_KEY_STRING 1003
#define MISMATCH_STRING 1004
#define CHANGE_CAPTION_STRING 1005
#define WRONG_OLD_STRING 1006
#define SAVER_SECTION_STRING 1007  // each program's own: the saver's profile section
#define NO_HELP_MEMORY_STRING 1008
#define HELP_FILE_STRING 1009

// What each saver supplies: its icon, its configuration dialog, and in that dialog the button that runs the
// change-password dialog.
#define SAVER_ICON 100
#define CONFIGURE_DIALOG 2003
#define SET_PASSWORD_BUTTON 109

// The change-password dialog.
#define CHANGE_PASSWORD_DIALOG 2000
#define OLD_LABEL 100
#define NEW_LABEL 101
#define AGAIN_LABEL 102
#define OLD_FIELD 104
#define NEW_FIELD 105
#define AGAIN_FIELD 106
#define HELP_BUTTON 109

// The unlock prompt and its wrong-password notice, which share the icon's number.
#define PROMPT_DIALOG 2001
#define NOTICE_DIALOG 2002
#define PASSWORD_LABEL 103
#define PASSWORD_FIELD 107
#define DIALOG_ICON 108
