#!/usr/bin/env python3
"""Writes linklist-demo-VERSION.zip's SCORM 1.2 form: the built web page
(site/) and an imsmanifest.xml with one SCO, the page, for an LMS to import.
With an assignment (a JSON file, as --assignment reads it), the SCO opens the
page with it in its link (the item's parameters), so that every student
does the assignment and the LMS's gradebook gets its score:

    python3 tools/scorm_package.py --site build/web/site --version 1.2.0 \\
        --out build/web/linklist-demo-scorm-1.2.0.zip [--assignment week3.json]

The files are stored in a fixed order with a fixed time, so that the same
input gives the same bytes.
"""

import argparse
import json
import os
import sys
import urllib.parse
import zipfile
from xml.sax.saxutils import escape, quoteattr

MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="linklist-demo-{version}" version="1.2"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="linklist-demo">
    <organization identifier="linklist-demo">
      <title>{title}</title>
      <item identifier="lesson" identifierref="page" isvisible="true"{parameters}>
        <title>{title}</title>{mastery}
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormtype="sco" href="index.html">
{files}
    </resource>
  </resources>
</manifest>
"""

FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--assignment")
    options = parser.parse_args()

    title = "linklist-demo " + options.version
    parameters = ""
    mastery = ""
    if options.assignment:
        with open(options.assignment, encoding="utf-8") as file:
            try:
                assignment = json.load(file)
            except json.JSONDecodeError as error:
                sys.exit("scorm_package.py: %s: not JSON: %s" % (options.assignment, error))
        if not isinstance(assignment, dict):
            sys.exit("scorm_package.py: %s: not a JSON object" % options.assignment)
        if isinstance(assignment.get("title"), str) and assignment["title"]:
            title = assignment["title"]
        if isinstance(assignment.get("pass"), int):
            mastery = "\n        <adlcp:masteryscore>%d</adlcp:masteryscore>" % assignment["pass"]
        text = json.dumps(assignment, ensure_ascii=False, separators=(",", ":"))
        parameters = " parameters=" + quoteattr("?assignment=" + urllib.parse.quote(text, safe=",:"))

    names = sorted(name for name in os.listdir(options.site) if os.path.isfile(os.path.join(options.site, name)))
    files = "\n".join('      <file href=%s/>' % quoteattr(name) for name in names)
    manifest = MANIFEST.format(version=escape(options.version), title=escape(title), parameters=parameters,
                               mastery=mastery, files=files)

    with zipfile.ZipFile(options.out, "w", zipfile.ZIP_DEFLATED) as package:
        entry = zipfile.ZipInfo("imsmanifest.xml", FIXED_TIME)
        entry.compress_type = zipfile.ZIP_DEFLATED
        package.writestr(entry, manifest.encode("utf-8"))
        for name in names:
            entry = zipfile.ZipInfo(name, FIXED_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(options.site, name), "rb") as file:
                package.writestr(entry, file.read())


if __name__ == "__main__":
    main()
