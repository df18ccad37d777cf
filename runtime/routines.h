// Every condition, action and expression routine, with the file that holds it. The routine
// tables (routine_tables.cpp) give each its host code and the host's calling convention.
//
// Shapes: a condition answers true or false; an action gives nothing (0 to the host); an
// expression answers one word and marks a float or string result in hostFlags. Conditions
// and actions get the first two parameters of their event line directly; expressions get
// the host's cookie for their parameter fetches.
//
// A text a routine gets from the host (a parameter word or a fetch) is the host's, valid
// only until the routine next calls the host: a routine copies what it keeps before that.
// A string expression answers a pointer to a text the RunObject owns, never a copy for the
// host to free; the line above each says how long that text stays valid. The empty text a
// failed string expression answers is static.
#ifndef MORVEX_RUNTIME_ROUTINES_H
#define MORVEX_RUNTIME_ROUTINES_H

#include "host/contract.h"
#include "runtime/run_object.h"

namespace morvex::runtime {

using host::HostWord;

// calls.cpp: calls, returns, slots and what a running call shows.
bool onFunction(RunObject &object, HostWord name, HostWord);
bool alwaysTrue(RunObject &object, HostWord, HostWord); // On Error, On Creation, On Destruction
void callFunctionForInstance(RunObject &object, HostWord, HostWord);
void callFunctionForCurrent(RunObject &object, HostWord, HostWord);
void returnVoid(RunObject &object, HostWord, HostWord);
void returnInteger(RunObject &object, HostWord value, HostWord);
void returnFloat(RunObject &object, HostWord, HostWord);
void returnString(RunObject &object, HostWord text, HostWord);
void loopCurrentFunction(RunObject &object, HostWord, HostWord);
HostWord integerSlot(RunObject &object, HostWord cookie);
HostWord floatSlot(RunObject &object, HostWord cookie);
// Valid until a call returns into the slot or the object is destroyed.
HostWord stringSlot(RunObject &object, HostWord cookie);
HostWord functionLoopNumber(RunObject &object, HostWord cookie);
HostWord getReturnType(RunObject &object, HostWord cookie);
HostWord numberOfParameters(RunObject &object, HostWord cookie);

// instances.cpp: instances and their members.
void createInstance(RunObject &object, HostWord name, HostWord parameters);
void destroyInstance(RunObject &object, HostWord name, HostWord);
void destroyAllInstances(RunObject &object, HostWord, HostWord);
void setDefaultInstance(RunObject &object, HostWord name, HostWord);
void setMemberInteger(RunObject &object, HostWord, HostWord);
void setMemberFloat(RunObject &object, HostWord, HostWord);
void setMemberString(RunObject &object, HostWord, HostWord);
void setCurrentMemberInteger(RunObject &object, HostWord member, HostWord value);
void setCurrentMemberFloat(RunObject &object, HostWord member, HostWord);
void setCurrentMemberString(RunObject &object, HostWord member, HostWord text);
HostWord intOfInstance(RunObject &object, HostWord cookie);
HostWord floatOfInstance(RunObject &object, HostWord cookie);
HostWord intOfCurrInstance(RunObject &object, HostWord cookie);
HostWord floatOfCurrInstance(RunObject &object, HostWord cookie);
// The member's own text: valid until the member is set again or its instance is destroyed.
HostWord stringOfInstance(RunObject &object, HostWord cookie);
HostWord stringOfCurrInstance(RunObject &object, HostWord cookie);
// Valid while the current instance lives.
HostWord getInstanceName(RunObject &object, HostWord cookie);

// variables.cpp: global and local variables.
void createGlobalVariable(RunObject &object, HostWord name, HostWord);
void setGlobalInteger(RunObject &object, HostWord name, HostWord value);
void setGlobalFloat(RunObject &object, HostWord name, HostWord);
void setGlobalString(RunObject &object, HostWord name, HostWord text);
void createLocalVariable(RunObject &object, HostWord name, HostWord);
void setLocalInteger(RunObject &object, HostWord name, HostWord value);
void setLocalFloat(RunObject &object, HostWord name, HostWord);
void setLocalString(RunObject &object, HostWord name, HostWord text);
HostWord globalInt(RunObject &object, HostWord cookie);
HostWord globalFloat(RunObject &object, HostWord cookie);
// Valid until the variable is set again or the last RunObject is destroyed.
HostWord globalString(RunObject &object, HostWord cookie);
HostWord localInt(RunObject &object, HostWord cookie);
HostWord localFloat(RunObject &object, HostWord cookie);
// Valid until the variable is set again or its list is put away (when its call ends).
HostWord localString(RunObject &object, HostWord cookie);

// errors.cpp: raising and reading errors.
void generateError(RunObject &object, HostWord code, HostWord);
void clearExpressionErrorCode(RunObject &object, HostWord, HostWord);
HostWord currentError(RunObject &object, HostWord cookie);
HostWord expressionError(RunObject &object, HostWord cookie);

// parameters.cpp: escaping texts for parameter lists. Each result is valid until the
// second evaluation of either routine after it on the same object, or the object's end.
HostWord formatString(RunObject &object, HostWord cookie);
HostWord unformatString(RunObject &object, HostWord cookie);

// selection.cpp: the host's selection counts and the version.
void countAllSelected(RunObject &object, HostWord, HostWord);
HostWord countSelected(RunObject &object, HostWord cookie);
HostWord objectVersion(RunObject &object, HostWord cookie);

} // namespace morvex::runtime

#endif
