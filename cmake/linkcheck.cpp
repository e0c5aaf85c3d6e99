// Linked with every object of one library and only that library's own
// dependencies: it builds only while the library keeps to its layer.
int main()
{
    return 0;
}
