// PMPrintingDialogExtensions: to be written
#pragma once
