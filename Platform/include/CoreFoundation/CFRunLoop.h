// CFRunLoop: to be written
#pragma once
