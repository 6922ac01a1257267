#!/usr/bin/env python3
"""Validates JSON documents against a JSON Schema (draft 2020-12) with the
jsonschema package: one line per document, "valid" or "invalid: PATH: MESSAGE"
for the error jsonschema ranks first. Exits 2 when the schema itself is bad.
Usage: validate_json_schema.py SCHEMA DOCUMENT..."""
import json
import sys

import jsonschema


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print("bad schema: %s" % error.message)
        return 2
    validator = jsonschema.Draft202012Validator(schema)
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        error = jsonschema.exceptions.best_match(validator.iter_errors(document))
        if error is None:
            print("valid")
        else:
            print("invalid: /%s" % "/".join(str(p) for p in error.absolute_path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
