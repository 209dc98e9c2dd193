"""Checks the manifest read back from pelmora.exe (its path the one argument):
Windows 10 and 11 named as supported, per-monitor v2 DPI awareness as Qt
sets it, the caller's rights, and no activeCodePage, which would change the
ANSI code page the registry's texts are converted through. Prints what it
found; exits 1 with the first fault."""
import sys
import xml.etree.ElementTree as ElementTree

WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


def texts(root, tag):
    return [(element.text or "").strip() for element in root.iter(tag)]


def main():
    try:
        root = ElementTree.parse(sys.argv[1]).getroot()
    except ElementTree.ParseError as error:
        sys.exit(f"manifest: not well-formed XML, which Windows refuses to start: {error}")
    supported = [element.get("Id") for element in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")]
    found = {
        "supportedOS": supported,
        "dpiAwareness": texts(root, SETTINGS_2016 + "dpiAwareness"),
        "dpiAware": texts(root, SETTINGS_2005 + "dpiAware"),
        "requestedExecutionLevel": [element.get("level") for element in root.iter(ASM_V3 + "requestedExecutionLevel")],
    }
    expected = {
        "supportedOS": [WINDOWS_10_AND_11],
        "dpiAwareness": ["PerMonitorV2"],
        "dpiAware": ["true/pm"],
        "requestedExecutionLevel": ["asInvoker"],
    }
    for name, value in expected.items():
        if found[name] != value:
            sys.exit(f"manifest: {name} is {found[name]}, not {value}")
    code_pages = [element.tag for element in root.iter() if element.tag.endswith("activeCodePage")]
    if code_pages:
        sys.exit(f"manifest: {code_pages[0]} would change the ANSI code page")
    print("manifest: " + "; ".join(f"{name} {' '.join(value)}" for name, value in found.items()) + "; no activeCodePage")


main()
