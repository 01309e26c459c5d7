// CFPropertyList: to be written
#pragma once
