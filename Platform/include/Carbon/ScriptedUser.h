// ScriptedUser: to be written
#pragma once
