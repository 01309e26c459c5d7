// Printing Manager: everything the system includes as <PrintCore/PrintCore.h>.
#pragma once
#include <CoreServices/CoreServices.h>
#include <PrintCore/PMDefinitions.h>
#include <PrintCore/PMCore.h>
#include <PrintCore/PMTicket.h>
#include <PrintCore/PMPrintingDialogExtensions.h>
#include <PrintCore/PMHostSupport.h>
