// CFBundle: to be written
#pragma once
