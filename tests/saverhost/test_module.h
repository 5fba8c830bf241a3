// What the host's tests can ask of the test module.
#pragma once

#include <w16/w16.h>

extern int16_t configClassesAnswer;  // what RegisterConfigClasses answers; 1 unless a test says otherwise
extern int16_t configClassesCalls;
extern HINSTANCE configClassesInstance;
