/*
 * Builds form parts: Text fills name and value, while File also sets the file flag, keeps the
 * header's file name in value and the local file in path.
 */
#include "platform/http_client.h"

#include <utility>

namespace pellora {

FormField FormField::Text(std::string name, std::string value) {
    FormField field;
    field.name = std::move(name);
    field.value = std::move(value);
    return field;
}

FormField FormField::File(std::string name, std::string fileName, std::string path) {
    FormField field;
    field.file = true;
    field.name = std::move(name);
    field.value = std::move(fileName);
    field.path = std::move(path);
    return field;
}

}  // namespace pellora
