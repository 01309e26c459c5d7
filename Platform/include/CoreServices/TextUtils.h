// TextUtils: to be written
#pragma once
