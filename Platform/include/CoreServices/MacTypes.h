// MacTypes: to be written
#pragma once
